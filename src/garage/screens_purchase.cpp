// screens_purchase.cpp — the buy confirmation (cash or diamond variant) and the celebration of a
// bought car, both over every other screen.
#include "garage/screens.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_color.h"
#include "platform/ui/tween_scale.h"

namespace redline::screens {

using rl::Anchor;

namespace {
// A dialog's box is opaque: nothing behind it bleeds through its text.
constexpr rl::Color kDialogBox{0.07f, 0.08f, 0.11f, 1};
}  // namespace

// Builds two hidden overlays under the given parent, the yes-or-no question and the new-car
// celebration, and hands their panels, labels and effects back through ui. The buttons pass
// operation names to the controller, which has to answer to exactly those strings. Tweens are only
// configured and left switched off, so whoever activates a panel must also start its animation.
// The labels hold placeholder text until other code fills them.
void BuildPurchase(ScreenBuilder& b, rl::GameObject* parent, rl::GameObject* controller, MainGarageManager::Ui& ui) {
  // The confirmation.
  rl::GameObject* confirm = b.Panel("buyConfirmationParent", parent, /*active=*/false);
  AddFade(confirm, 0.25f);
  ui.buyConfirmationParent = confirm;
  b.Blocker("buyConfirmationShade", confirm, {0, 0, 0, 0.55f});
  // The shade is a sibling of this pivot, not a child, so the pop scales the box and its contents
  // while the dimming keeps its full size.
  rl::GameObject* pivot = b.Panel("buyConfirmationPivot", confirm);
  AddPop(pivot);
  ui.buyConfirmationPivot = pivot;
  b.Box("buyConfirmationBox", pivot, Anchor::Center, {0, 0}, {640, 320}, kDialogBox, "rounded");
  ui.buyConfirmationTitle =
      b.Text("buyConfirmationTitle", pivot, Anchor::Center, {0, -110}, {560, 50}, "BUY THIS CAR?", 38);
  // Pointers to the ui fields let one loop fill both variants; field, price and bank must point
  // into the ui passed in.
  struct Variant {
    const char* name;
    const char* icon;
    rl::Color color;
    rl::Ref<rl::Label>* price;
    rl::Ref<rl::Label>* bank;
    rl::Ref<rl::GameObject>* field;
    const char* priceName;
    const char* bankName;
  };
  // Both variants use the same offsets under the same pivot, so they would overlap if shown
  // together; only one may be active at a time.
  const Variant variants[] = {
      {"cashPriceConfirmationParent", "cash", kCashColor, &ui.buyPriceLabel, &ui.buyBankLabel,
       &ui.cashPriceConfirmationParent, "buyPriceLabel", "buyBankLabel"},
      {"diamondPriceConfirmationParent", "diamond", kDiamondColor, &ui.diamondConfirmPriceLabel,
       &ui.diamondConfirmBankLabel, &ui.diamondPriceConfirmationParent, "diamondConfirmPriceLabel",
       "diamondConfirmBankLabel"},
  };
  for (const Variant& v : variants) {
    rl::GameObject* o = b.Panel(v.name, pivot);
    *v.field = o;
    // The panel name prefixes the captions and icons, which keeps object names distinct between
    // variants, for example cashPriceConfirmationParentPriceIcon.
    const std::string n = v.name;
    b.Text(n + "PriceCaption", o, Anchor::Center, {-130, -45}, {200, 30}, "PRICE", 20, Theme::kMuted);
    b.Box(n + "PriceIcon", o, Anchor::Center, {-200, -8}, {30, 28}, v.color, v.icon);
    *v.price = b.Text(v.priceName, o, Anchor::Center, {-110, -8}, {160, 40}, "0", 32);
    b.Text(n + "BankCaption", o, Anchor::Center, {130, -45}, {200, 30}, "YOU HAVE", 20, Theme::kMuted);
    b.Box(n + "BankIcon", o, Anchor::Center, {60, -8}, {30, 28}, v.color, v.icon);
    *v.bank = b.Text(v.bankName, o, Anchor::Center, {150, -8}, {160, 40}, "0", 32);
  }
  rl::Button* yes = b.Button("confirmYesButton", pivot, Anchor::Center, {-130, 95}, {230, 70}, "YES, BUY", controller,
                             "ConfirmYes", Theme::kAccent);
  // The lookup goes by name through the scene, so the name must stay unique and match the button's
  // name plus "Caption". If nothing is found, confirmYesCaption keeps its earlier value.
  if (rl::GameObject* caption = yes->gameObject()->scene()->Find("confirmYesButtonCaption"))
    ui.confirmYesCaption = caption->GetComponent<rl::Label>();
  b.Button("confirmNoButton", pivot, Anchor::Center, {130, 95}, {230, 70}, "NO", controller, "BuyNo");

  // The celebration.
  rl::GameObject* party = b.Panel("purchasedCarParent", parent, /*active=*/false);
  AddFade(party, 0.4f);
  ui.purchasedCarParent = party;
  rl::Sprite* bg = b.Blocker("purchasedBackground", party, {0.02f, 0.02f, 0.04f, 0.25f});
  auto* tint = bg->gameObject()->AddComponent<rl::TweenColor>();
  tint->from = {1.0f, 0.62f, 0.1f, 0.55f};
  // Same colour as the blocker was created with, so the orange flash ends in the resting look;
  // change both together.
  tint->to = {0.02f, 0.02f, 0.04f, 0.25f};
  tint->duration = 1.2f;
  tint->SetEnabled(false);
  ui.purchasedBackground = bg->gameObject();
  rl::GameObject* vortex =
      b.Box("purchasedCarVortex", party, Anchor::Center, {0, -20}, {560, 560}, {1.0f, 0.75f, 0.3f, 0.5f}, "star")
          ->gameObject();
  // Fades from 1 to 0.25 rather than to nothing, so the vortex remains faintly visible. Fade, pop
  // and spin drive alpha, scale and rotation, so they can overlap, ending after 1.5, 1.2 and 3
  // seconds.
  AddFade(vortex, 1.5f, 1, 0.25f);
  AddPop(vortex, 0.2f, 1.2f);
  AddSpin(vortex);
  ui.purchasedCarVortex = vortex;
  rl::GameObject* pp = b.Panel("purchasedCarPivot", party);
  // Title, text and button grow together from half size in half a second, apart from the slower
  // vortex.
  AddPop(pp, 0.5f, 0.5f);
  ui.purchasedCarPivot = pp;
  b.Text("purchasedTitle", pp, Anchor::Top, {0, 110}, {800, 80}, "NEW CAR!", 72, Theme::kAccent);
  b.Text("purchasedText", pp, Anchor::Top, {0, 190}, {800, 40}, "It is yours: tune it, then take it for a drive.", 26);
  b.Button("closePurchasedButton", pp, Anchor::Bottom, {0, -50}, {300, 80}, "CONTINUE", controller, "ClosePurchased",
           Theme::kAccent);
}

}  // namespace redline::screens
