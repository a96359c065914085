// screens_showroom.cpp — the showroom: the arrows, the car's name, the performance bars, the
// price and buy button of a car on sale, and the select, upgrade, customise, parts and drive
// buttons of an owned one; plus the screens' shared tween helpers.
#include "garage/car_shop_arrows_button.h"
#include "garage/screens.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_rotation.h"
#include "platform/ui/tween_scale.h"

namespace redline::screens {

using rl::Anchor;

// Attaches switched-off fade, pop and spin tweens for the screen builders to share, makes icon
// buttons, and lays out the showroom. The showroom is a tree: the cars panel holds the performance
// bars and the selection panel, which in turn holds the for-sale and owned-car groups. Visibility
// is switched by group, so the parent chosen for a widget decides what it disappears with.
// References go into ui for later updates, and most clicks reach the controller as operation
// names.
void AddFade(rl::GameObject* o, float seconds, float from, float to) {
  auto* t = o->AddComponent<rl::TweenAlpha>();
  t->from = from;
  t->to = to;
  t->duration = seconds;
  t->SetEnabled(false);
}

// Scales x and y from the given value to 1 and leaves z at 1. OutBack overshoots full size
// slightly before settling, which gives the pop its bounce.
void AddPop(rl::GameObject* o, float from, float seconds) {
  auto* t = o->AddComponent<rl::TweenScale>();
  t->from = {from, from, 1};
  t->to = {1, 1, 1};
  t->duration = seconds;
  t->ease = rl::Ease::OutBack;
  t->SetEnabled(false);
}

// A half turn around z over three seconds; OutCubic starts fast and slows towards the end.
void AddSpin(rl::GameObject* o) {
  auto* spin = o->AddComponent<rl::TweenRotation>();
  spin->from = {0, 0, 0};
  spin->to = {0, 0, 180};
  spin->duration = 3;
  spin->ease = rl::Ease::OutCubic;
  spin->SetEnabled(false);
}

// Creates a button with an empty caption and puts the icon in its centre at half the size on both
// axes, so a 96 by 132 arrow gets a 48 by 66 icon. Returns the button so that callers can add
// click handlers of their own.
rl::Button* IconButton(ScreenBuilder& b, const std::string& name, rl::GameObject* parent, Anchor anchor,
                       rl::Vec2 offset, rl::Vec2 size, const std::string& icon, rl::GameObject* target,
                       const std::string& operation, rl::Color color) {
  rl::Button* button = b.Button(name, parent, anchor, offset, size, "", target, operation, color);
  b.Box(name + "Icon", button->gameObject(), Anchor::Center, {0, 0}, size * 0.5f, Theme::kText, icon);
  return button;
}

void BuildShowroom(ScreenBuilder& b, rl::GameObject* parent, rl::GameObject* controller, MainGarageManager::Ui& ui) {
  rl::GameObject* cars = b.Panel("carsMenuParent", parent, /*active=*/false);
  ui.carsMenuParent = cars;
  rl::GameObject* select = b.Panel("selectCarParent", cars);
  ui.selectCarParent = select;

  // Arrows either side of the turntable.
  for (bool right : {false, true}) {
    const std::string name = right ? "rightArrowCars" : "leftArrowCars";
    // No target or operation is passed, because the click is handled by a component on the arrow
    // itself, which can only be hooked up once the button exists.
    rl::Button* arrow = IconButton(b, name, select, right ? Anchor::Right : Anchor::Left, {right ? -30.f : 30.f, 0},
                                   {96, 132}, right ? "arrow_right" : "arrow_left", nullptr, "");
    auto* step = arrow->gameObject()->AddComponent<CarShopArrowsButton>();
    // Exactly one of the two flags is set: the first pass makes the left arrow with right false
    // and left true, the second the reverse.
    step->right = right;
    step->left = !right;
    arrow->AddOnClick(arrow->gameObject(), "OnClick");
    (right ? ui.rightArrowCars : ui.leftArrowCars) = arrow;
  }
  ui.carNameLabel = b.Text("carNameLabel", select, Anchor::Top, {0, 96}, {560, 52}, "", 40);
  b.Button("showroomBackButton", select, Anchor::TopLeft, {250, 90}, {200, 56}, "BACK", controller, "GoBack");

  // Performance bars, top right under the wallet.
  rl::GameObject* bars = b.Panel("performanceBarsParent", cars);
  ui.performanceBarsParent = bars;
  // Two fields refer to one panel, so switching either one affects both.
  ui.performanceDashboardParent = bars;
  b.Box("performanceBox", bars, Anchor::TopRight, {-30, 90}, {400, 150}, Theme::kPanel, "rounded");
  // The three arrays are matched by index; keep their order and length in step with the loop.
  const char* captions[] = {"ACCELERATION", "HANDLING", "OFFROAD"};
  const char* names[] = {"accelerationBar", "handlingBar", "offroadBar"};
  rl::Ref<rl::GameObject>* fields[] = {&ui.accelerationBar, &ui.handlingBar, &ui.offroadBar};
  for (int i = 0; i < 3; ++i) {
    // Rows start at 108, 150 and 192; the last caption ends at 222, inside the box that spans 90
    // to 240.
    const float y = 108.f + 42.f * float(i);
    b.Text(std::string(names[i]) + "Caption", bars, Anchor::TopRight, {-250, y}, {160, 30}, captions[i], 18,
           Theme::kMuted)
        ->SetAlignment(rl::TextAlignment::Left);
    // The track reaches 240 from the right edge and the caption ends at 250, leaving a gap of 10.
    // The extra 9 roughly centres the 14-high track on the 30-high caption.
    rl::Sprite* track = b.Box(std::string(names[i]) + "Track", bars, Anchor::TopRight, {-50, y + 9}, {190, 14},
                              {0.2f, 0.22f, 0.27f, 1}, "rounded");
    // Anchored to the track's left end and built at full width, so the bar reads as full until a
    // value is applied.
    rl::Sprite* fill = b.Box(names[i], track->gameObject(), Anchor::Left, {0, 0}, {190, 14}, Theme::kAccent, "rounded");
    *fields[i] = fill->gameObject();
  }

  // A car on sale: its price and the buy button.
  rl::GameObject* locked = b.Panel("carLockedParent", select, /*active=*/false);
  AddFade(locked, 0.35f);
  ui.carLockedParent = locked;
  b.Box("priceBox", locked, Anchor::BottomRight, {-320, -40}, {260, 84}, Theme::kPanel, "rounded");
  b.Box("priceLock", locked, Anchor::BottomRight, {-530, -66}, {30, 32}, Theme::kMuted, "lock");
  rl::GameObject* cash = b.Panel("cashPriceParent", locked);
  b.Box("cashPriceIcon", cash, Anchor::BottomRight, {-480, -67}, {32, 30}, kCashColor, "cash");
  ui.priceLabel = b.Text("priceLabel", cash, Anchor::BottomRight, {-336, -62}, {140, 40}, "0", 30);
  // Right alignment keeps the last digit 16 inside the price box's edge and lets longer prices
  // grow left towards the icon.
  ui.priceLabel->SetAlignment(rl::TextAlignment::Right);
  ui.cashPriceParent = cash;
  // Takes the same place as the cash price and starts hidden; show one and hide the other when the
  // currency changes.
  rl::GameObject* diamonds = b.Panel("diamondPriceParent", locked, /*active=*/false);
  b.Box("diamondPriceIcon", diamonds, Anchor::BottomRight, {-480, -67}, {30, 30}, kDiamondColor, "diamond");
  ui.diamondPriceLabel = b.Text("diamondPriceLabel", diamonds, Anchor::BottomRight, {-336, -62}, {140, 40}, "0", 30);
  ui.diamondPriceLabel->SetAlignment(rl::TextAlignment::Right);
  ui.diamondPriceParent = diamonds;
  b.Button("buyCarButton", locked, Anchor::BottomRight, {-40, -40}, {260, 84}, "BUY", controller, "BuyCar",
           Theme::kAccent);

  // An owned car: select it, upgrade it, or drive it now.
  rl::GameObject* owned = b.Panel("customizationButtonsParent", select);
  ui.customizationButtonsParent = owned;
  b.Button("upgradeButton", owned, Anchor::BottomRight, {-320, -40}, {240, 84}, "UPGRADE", controller, "OpenUpgrade");
  b.Button("customizeButton", owned, Anchor::BottomRight, {-580, -40}, {240, 84}, "CUSTOMIZE", controller,
           "OpenVisual");
  // The upper row sits at 136 because the lower buttons reach 40 + 84 = 124, which leaves a gap of
  // 12.
  ui.openPartsButton = b.Button("openPartsButton", owned, Anchor::BottomRight, {-580, -136}, {240, 72}, "PARTS",
                                controller, "OpenParts");
  b.Button("selectCarButton", owned, Anchor::BottomRight, {-40, -40}, {260, 84}, "SELECT", controller,
           "SelectCarButton", Theme::kAccent);
  // Belongs to the selection panel, not the owned group, so hiding the owned-car buttons does not
  // hide it; its row also stays clear of the price and buy button.
  ui.openMapsButton = b.Button("openMapsButton", select, Anchor::BottomRight, {-40, -136}, {260, 72}, "DRIVE",
                               controller, "OpenMapsButton");
  // The list of maps, beside the drive entry.
  ui.openMapsMenuButton = b.Button("openMapsMenuButton", select, Anchor::BottomRight, {-320, -136}, {240, 72}, "MAPS",
                                   controller, "OpenMaps");
}

}  // namespace redline::screens
