// screens_ads.cpp — the map's rewarded-video widgets.
//   HUD       a round "+1,000" video button beside the top-left buttons
//   pause     a "WATCH VIDEO +1,000" button at the top right of the pause card
//   success   "+1,000 CASH" (or why nothing was paid), closed with OK
//   offer     the free-money marker's panel: the cash amount or one diamond, WATCH and CLOSE
//   reward    the free-money success panel
// The two reward buttons carry a RewardedAdTimer: a radial fill shows the cool-down and the
// button is disabled until it is over.
#include "gameplay/screens_ads.h"

#include "ads/rewarded_ad_timer.h"
#include "core/screen_builder.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_position.h"

namespace redline {

namespace {
using rl::Anchor;

// Builds the widgets that offer a rewarded video and the panels that show what it paid.
// BuildAdScreens runs three builders, which create the objects through the ScreenBuilder and store
// them in MenuController's scoreUi and adUi. Buttons don't act here: each names an operation on
// the controller object, so those names must match what the controller handles. The fading panels
// are built hidden with their tweens disabled, and whatever shows them has to start the tweens
// too.
constexpr rl::Color kCash{0.45f, 1, 0.45f, 1};
constexpr rl::Color kDiamond{0.55f, 0.85f, 1, 1};
constexpr rl::Color kCard{0.06f, 0.07f, 0.1f, 1};
constexpr rl::Color kVideo{0.2f, 0.62f, 0.3f, 1};

// The cool-down ring over a reward button, and the timer that drives it and the button.
void AddCooldown(ScreenBuilder& b, rl::Button* button, Anchor anchor, rl::Vec2 offset, rl::Vec2 size,
                 const std::string& name) {
  // The ring is a child of the button, so it moves and hides with it. White at 0.35 alpha leaves
  // the icon and caption readable underneath.
  rl::Sprite* fill = b.Box(name + "Cooldown", button->gameObject(), anchor, offset, size, {1, 1, 1, 0.35f}, "ring");
  fill->SetFillDirection(rl::FillDirection::Radial360);
  // The timer sits on the button's own object and is given both pieces it drives: the ring to fill
  // and the button to disable.
  auto* timer = button->gameObject()->AddComponent<RewardedAdTimer>();
  timer->sprite = fill;
  timer->button = button;
}

// Returns a hidden panel that can fade in over a quarter of a second. The tween ignores the time
// scale, so it also plays while the game is paused, and it starts disabled so that building the
// panel doesn't play it.
rl::GameObject* FadePanel(ScreenBuilder& b, const std::string& name, rl::GameObject* parent) {
  rl::GameObject* o = b.Panel(name, parent, /*active=*/false);
  auto* fade = o->AddComponent<rl::TweenAlpha>();
  fade->from = 0;
  fade->to = 1;
  fade->duration = 0.25f;
  fade->ignoreTimeScale = true;
  fade->SetEnabled(false);
  return o;
}

// Both buttons call the same operation, ShowRewardedVideoCash, and each gets a timer of its own.
// Each is stored twice: its object in scoreUi and its Button in adUi.
void BuildRewardButtons(ScreenBuilder& b, rl::GameObject* hudRoot, rl::GameObject* controller, MenuController& m) {
  rl::Button* hudButton = b.Button("rewardedVideoGameplayButtonObject", hudRoot, Anchor::TopLeft, {444, 20}, {72, 72},
                                   "", controller, "ShowRewardedVideoCash", kVideo);
  if (auto* face = hudButton->gameObject()->GetComponent<rl::Sprite>()) face->SetSpriteName("circle");
  b.Box("rewardedVideoGameplayIcon", hudButton->gameObject(), Anchor::Center, {0, -10}, {26, 26}, Theme::kText, "play");
  b.Text("rewardedVideoGameplayCaption", hudButton->gameObject(), Anchor::Center, {0, 18}, {72, 22}, "+1,000", 16,
         Theme::kText);
  AddCooldown(b, hudButton, Anchor::Center, {0, 0}, {72, 72}, "rewardedVideoGameplay");
  m.scoreUi.rewardedVideoGameplayButtonObject = hudButton->gameObject();
  m.adUi.rewardedVideoGameplayButton = hudButton;

  // The pause card is looked up by name, so the pause menu has to be built before this runs.
  // Without the card only the HUD button is made, and the two rewardedVideoButton fields keep what
  // they held.
  rl::GameObject* card = m.pauseUi.pauseParent ? m.pauseUi.pauseParent->FindChild("pauseCard") : nullptr;
  if (!card) return;
  rl::Button* pauseButton = b.Button("rewardedVideoButton", card, Anchor::TopRight, {-40, 24}, {240, 52}, "",
                                     controller, "ShowRewardedVideoCash", kVideo);
  // The icon's centre is at 14 + 12 = 26 from the button's left edge; the ring below has its own
  // at 6 + 20 = 26, which is what keeps them concentric.
  b.Box("rewardedVideoIcon", pauseButton->gameObject(), Anchor::Left, {14, 0}, {24, 24}, Theme::kText, "play");
  b.Text("rewardedVideoCaption", pauseButton->gameObject(), Anchor::Center, {14, 0}, {200, 40}, "VIDEO +1,000", 20,
         Theme::kText);
  // Round the play icon, clear of the caption.
  AddCooldown(b, pauseButton, Anchor::Left, {6, 0}, {40, 40}, "rewardedVideo");
  m.scoreUi.rewardedVideoButton = pauseButton->gameObject();
  m.adUi.rewardedVideoButton = pauseButton;
}

// The label is stored and starts empty, because its text depends on how the video ended; the title
// and the OK button are fixed.
void BuildSuccess(ScreenBuilder& b, rl::GameObject* overlay, rl::GameObject* controller, MenuController& m) {
  rl::GameObject* done = FadePanel(b, "rewardAdSuccessParent", overlay);
  b.Blocker("rewardAdSuccessShade", done, {0, 0, 0, 0.45f});
  rl::GameObject* box =
      b.Box("rewardAdSuccessBox", done, Anchor::Center, {0, 0}, {620, 250}, kCard, "rounded")->gameObject();
  b.Text("rewardAdSuccessTitle", box, Anchor::Top, {0, 26}, {560, 40}, "THANKS FOR WATCHING", 30, Theme::kAccent);
  m.adUi.rewardAdSuccessLabel = b.Text("rewardAdSuccessLabel", box, Anchor::Center, {0, -6}, {580, 70}, "", 26, kCash);
  b.Button("rewardAdSuccessOk", box, Anchor::Bottom, {0, -24}, {200, 60}, "OK", controller, "CloseRewardAdSuccess",
           Theme::kAccent);
  m.scoreUi.rewardAdSuccessParent = done;
}

// Builds two panels, the offer and its reward. Each holds a cash group and a diamond group in the
// same place, so only one of the two may be active at a time; both panels start with cash.
void BuildFreeMoney(ScreenBuilder& b, rl::GameObject* overlay, rl::GameObject* controller, MenuController& m) {
  // The offer: slides in from the right while the car stands in the marker.
  rl::GameObject* offer = FadePanel(b, "adEventTimerParent", overlay);
  rl::GameObject* pivot =
      b.Box("adEventTimerPivot", offer, Anchor::Right, {-30, -110}, {420, 300}, kCard, "rounded")->gameObject();
  auto* slide = pivot->AddComponent<rl::TweenPosition>();
  // The slide has to end at the card's own offset, (-30, -110). From the right edge, x = 460 puts
  // the 420 wide card 40 units off the screen.
  slide->from = {460, -110, 0};
  slide->to = {-30, -110, 0};
  slide->duration = 0.35f;
  slide->ease = rl::Ease::OutCubic;
  slide->ignoreTimeScale = true;
  slide->SetEnabled(false);
  b.Text("adEventTitle", pivot, Anchor::Top, {0, 20}, {400, 36}, "FREE MONEY", 30, Theme::kAccent);
  b.Text("adEventInfo", pivot, Anchor::Top, {0, 62}, {380, 30}, "WATCH A VIDEO AND GET", 20, Theme::kMuted);
  rl::GameObject* cash = b.Panel("adEventCashOffer", pivot);
  b.Box("adEventCashIcon", cash, Anchor::Center, {-110, -20}, {56, 56}, kCash, "cash");
  m.adUi.adEventCashLabel = b.Text("adEventCashLabel", cash, Anchor::Center, {30, -20}, {240, 60}, "2000", 48, kCash);
  // Hidden at first because it overlaps the cash group. Its label isn't stored, as the diamond
  // offer is fixed at one.
  rl::GameObject* gem = b.Panel("adEventDiamondOffer", pivot, /*active=*/false);
  b.Box("adEventDiamondIcon", gem, Anchor::Center, {-70, -20}, {56, 56}, kDiamond, "diamond");
  b.Text("adEventDiamondLabel", gem, Anchor::Center, {40, -20}, {200, 60}, "1", 48, kDiamond);
  b.Button("adEventWatchButton", pivot, Anchor::Bottom, {-95, -24}, {170, 60}, "WATCH", controller, "ShowAdEventOkey",
           kVideo);
  b.Button("adEventCloseButton", pivot, Anchor::Bottom, {95, -24}, {170, 60}, "CLOSE", controller, "ShowAdEventClose");
  m.adUi.adEventTimerParent = offer;
  m.adUi.adEventTimerPivot = pivot;
  m.adUi.adEventCashOffer = cash;
  m.adUi.adEventDiamondOffer = gem;

  // The reward.
  rl::GameObject* done = FadePanel(b, "adEventSuccessParent", overlay);
  b.Blocker("adEventSuccessShade", done, {0, 0, 0, 0.45f});
  rl::GameObject* box =
      b.Box("adEventSuccessBox", done, Anchor::Center, {0, 0}, {560, 260}, kCard, "rounded")->gameObject();
  b.Text("adEventSuccessTitle", box, Anchor::Top, {0, 24}, {520, 40}, "YOU GOT", 30, Theme::kAccent);
  rl::GameObject* cashDone = b.Panel("adEventCashSuccess", box);
  b.Box("adEventSuccessCashIcon", cashDone, Anchor::Center, {-110, -4}, {56, 56}, kCash, "cash");
  m.adUi.adEventSuccessCashLabel =
      b.Text("adEventSuccessCashLabel", cashDone, Anchor::Center, {30, -4}, {240, 60}, "", 48, kCash);
  rl::GameObject* gemDone = b.Panel("adEventDiamondSuccess", box, /*active=*/false);
  b.Box("adEventSuccessDiamondIcon", gemDone, Anchor::Center, {-70, -4}, {56, 56}, kDiamond, "diamond");
  b.Text("adEventSuccessDiamondLabel", gemDone, Anchor::Center, {40, -4}, {200, 60}, "1", 48, kDiamond);
  // This OK calls the same operation as the one in BuildSuccess, so CloseRewardAdSuccess has to
  // deal with either panel being open.
  b.Button("adEventSuccessOk", box, Anchor::Bottom, {0, -22}, {200, 60}, "OK", controller, "CloseRewardAdSuccess",
           Theme::kAccent);
  m.adUi.adEventSuccessParent = done;
  m.adUi.adEventCashSuccess = cashDone;
  m.adUi.adEventDiamondSuccess = gemDone;
}

}  // namespace

// Needs m.pauseUi already filled, since the pause button goes on its card. The buttons go under
// the HUD and the pause card, the panels under the overlay.
void BuildAdScreens(ScreenBuilder& b, rl::GameObject* hudRoot, rl::GameObject* overlay, rl::GameObject* controller,
                    MenuController& m) {
  BuildRewardButtons(b, hudRoot, controller, m);
  BuildFreeMoney(b, overlay, controller, m);
  BuildSuccess(b, overlay, controller, m);
}

}  // namespace redline
