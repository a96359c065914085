// screens_maps.cpp — the maps menu: the scrolling list of map cards with its arrows, start
// and back buttons, the fader between the showroom and the list, the celebration of an
// unlocked map, and the card itself (made for each map when the list is first opened).
#include "garage/map_cards.h"
#include "garage/screens.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tween_color.h"

namespace redline::screens {

using rl::Anchor;

namespace {
constexpr rl::Vec2 kCardSize{400, 350};
constexpr rl::Color kCardColor{0.11f, 0.12f, 0.16f, 0.96f};
}  // namespace

void BuildMaps(ScreenBuilder& b, rl::GameObject* parent, rl::GameObject* controller, MainGarageManager::Ui& ui) {
  rl::GameObject* maps = b.Panel("mapsMenuParent", parent, /*active=*/false);
  ui.mapsMenuParent = maps;
  // The garage camera is off while the list is open: the list has its own backdrop, under the
  // title and the wallet bar (this menu is made before them).
  rl::Sprite* backdrop = b.Box("mapsBackdrop", maps, Anchor::Center, {0, 0}, {1280, 720}, {0.05f, 0.06f, 0.08f, 1});
  backdrop->SetStretch(true);
  b.Box("mapsBackdropStripe", maps, Anchor::Center, {0, 40}, {1280, 420}, {0.09f, 0.1f, 0.14f, 1});

  rl::Sprite* view = b.Box("mapScroll", maps, Anchor::Center, {0, 40}, {1280, 420}, {0, 0, 0, 0});
  rl::GameObject* content = b.Panel("mapScrollContent", view->gameObject());
  auto* scroll = view->gameObject()->AddComponent<rl::ScrollView>();
  scroll->SetContent(content);
  scroll->SetMovement(true, false);
  scroll->SetCenterOnRelease(true);
  ui.mapScroll = scroll;
  view->gameObject()->AddComponent<MapParentSizeSetter>();
  // Stands for the cards until they are made on the first opening.
  ui.mapMenuPivot = b.Panel("mapMenuPivot", content);

  ui.leftMapArrow = IconButton(b, "leftMapArrow", maps, Anchor::Left, {40, 40}, {80, 110}, "arrow_left", controller,
                               "ClickedMapArrowLeft");
  ui.rightMapArrow = IconButton(b, "rightMapArrow", maps, Anchor::Right, {-40, 40}, {80, 110}, "arrow_right",
                                controller, "ClickedMapArrowRight");
  ui.nextMapButton = b.Button("nextMapButton", maps, Anchor::BottomRight, {-40, -40}, {280, 84}, "START", controller,
                              "SelectMap", Theme::kAccent);
  b.Button("mapsBackButton", maps, Anchor::TopLeft, {40, 90}, {200, 56}, "BACK", controller, "BackToCarsButton");
  b.Text("mapsHint", maps, Anchor::Bottom, {0, -60}, {640, 30},
         "Swipe or use the arrows. Tap a locked map to unlock it.", 20, Theme::kMuted);
}

void BuildMapsOverlays(ScreenBuilder& b, rl::GameObject* parent, rl::GameObject* controller,
                       MainGarageManager::Ui& ui) {
  // The celebration of an unlocked map, over the list.
  rl::GameObject* party = b.Panel("mapUnlockedParent", parent, /*active=*/false);
  AddFade(party, 0.4f);
  ui.mapUnlockedParent = party;
  rl::Sprite* bg = b.Blocker("mapUnlockedBackground", party, {0.02f, 0.02f, 0.04f, 0.35f});
  auto* tint = bg->gameObject()->AddComponent<rl::TweenColor>();
  tint->from = {0.3f, 0.8f, 0.4f, 0.55f};
  tint->to = {0.02f, 0.02f, 0.04f, 0.35f};
  tint->duration = 1.2f;
  tint->SetEnabled(false);
  ui.mapUnlockedBackground = bg->gameObject();
  rl::GameObject* vortex =
      b.Box("mapUnlockedVortex", party, Anchor::Center, {0, -20}, {520, 520}, {0.5f, 1.0f, 0.6f, 0.45f}, "star")
          ->gameObject();
  AddFade(vortex, 1.5f, 1, 0.25f);
  AddPop(vortex, 0.2f, 1.2f);
  AddSpin(vortex);
  ui.mapUnlockedVortex = vortex;
  rl::GameObject* pivot = b.Panel("mapUnlockedPivot", party);
  AddPop(pivot, 0.5f, 0.5f);
  ui.mapUnlockedPivot = pivot;
  b.Text("mapUnlockedTitle", pivot, Anchor::Top, {0, 110}, {800, 80}, "MAP UNLOCKED!", 68, kGood);
  ui.mapUnlockedLabel = b.Text("mapUnlockedLabel", pivot, Anchor::Top, {0, 190}, {800, 44}, "", 32);
  b.Button("closeMapUnlockedButton", pivot, Anchor::Bottom, {0, -50}, {300, 80}, "CONTINUE", controller,
           "CloseMapUnlocked", Theme::kAccent);

  // Between the showroom and the list.
  ui.nextFade = b.Fader("nextFade", parent, 1, 0, 0.35f);
}

MapKeeper* BuildMapCard(ScreenBuilder& b, rl::GameObject* content, const std::string& id, int index) {
  // Each card's widgets carry their field's name and the map id ("costLabel020").
  const std::string n = "mapCard" + id;
  rl::Button* face = b.Button(n, content, Anchor::Center, {MapParentSizeSetter::kCardSpacing * float(index), 0},
                              kCardSize, "", nullptr, "", kCardColor);
  rl::GameObject* card = face->gameObject();
  auto* keeper = card->AddComponent<MapKeeper>();
  card->AddComponent<MapButton>();
  face->AddOnClick(card, "OnClick");

  keeper->mapTexture = b.Box("mapTexture" + id, card, Anchor::Top, {0, 10}, {380, 214}, {1, 1, 1, 1}, "white");
  keeper->titleLabel = b.Text("titleLabel" + id, card, Anchor::Top, {0, 230}, {380, 44}, "", 32);

  rl::GameObject* locked = b.Panel("lockedParent" + id, card);
  b.Box("mapLockShade" + id, locked, Anchor::Top, {0, 10}, {380, 214}, {0, 0, 0, 0.55f});
  b.Box("mapLockIcon" + id, locked, Anchor::Top, {0, 80}, {64, 72}, Theme::kText, "lock");
  b.Box("mapCostIcon" + id, locked, Anchor::Bottom, {-70, -22}, {30, 28}, kCashColor, "cash");
  keeper->costLabel = b.Text("costLabel" + id, locked, Anchor::Bottom, {20, -18}, {160, 40}, "0", 30, kCashColor);
  keeper->lockedParent = locked;

  rl::GameObject* open = b.Panel("unlockedParent" + id, card, /*active=*/false);
  keeper->bestScoreCaption =
      b.Text("bestScoreCaption" + id, open, Anchor::BottomLeft, {20, -40}, {180, 26}, "BEST SCORE", 18, Theme::kMuted);
  keeper->bestScoreLabel = b.Text("bestScoreLabel" + id, open, Anchor::BottomLeft, {20, -12}, {180, 32}, "0", 26);
  keeper->totalDriftCaption = b.Text("totalDriftCaption" + id, open, Anchor::BottomRight, {-20, -40}, {180, 26},
                                     "TOTAL DRIFT", 18, Theme::kMuted);
  keeper->totalDriftLabel = b.Text("totalDriftLabel" + id, open, Anchor::BottomRight, {-60, -12}, {130, 32}, "0", 26);
  keeper->totalDriftKMLabel =
      b.Text("totalDriftKMLabel" + id, open, Anchor::BottomRight, {-16, -14}, {44, 28}, "KM", 18, Theme::kMuted);
  keeper->unlockedParent = open;
  return keeper;
}

}  // namespace redline::screens
