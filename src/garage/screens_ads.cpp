// screens_ads.cpp — the garage's rewarded-video widgets.
//   rewardedVideoButton    "VIDEO +1" with a diamond, under the follow button; its
//                          RewardedAdTimer shows the cool-down as a ring and disables it
//   askRewardedParent      the offer: watch a short video for one diamond? WATCH / LATER
//   adLoadingParent        "LOADING VIDEO..." while the request is out
//   rewardAdSuccesParent   what the video paid (or why it paid nothing), closed with OK
//   gdprParent             the consent question: ACCEPT / DECLINE
#include "ads/rewarded_ad_timer.h"
#include "garage/screens.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace redline::screens {

namespace {
using rl::Anchor;
// Fully opaque, unlike the 0.6 shade, so the menu behind doesn't show through a panel's text.
constexpr rl::Color kOpaquePanel{0.07f, 0.08f, 0.11f, 1};
constexpr rl::Color kVideo{0.2f, 0.62f, 0.3f, 1};

// Makes the common base of the four panels: an inactive parent with a fade, a shade and a centred
// box. Callers add their texts and buttons to the returned parent, not to the box, so hiding the
// parent hides everything at once.
rl::GameObject* Modal(ScreenBuilder& b, const std::string& name, rl::GameObject* parent, rl::Vec2 size) {
  rl::GameObject* o = b.Panel(name, parent, /*active=*/false);
  AddFade(o, 0.25f);
  // The shade is made before the box, and the callers' widgets after both; keep that order so the
  // content isn't covered.
  b.Blocker(name + "Shade", o, {0, 0, 0, 0.6f});
  b.Box(name + "Box", o, Anchor::Center, {0, 0}, size, kOpaquePanel, "rounded");
  return o;
}
}  // namespace

// Buttons name their controller operations as strings, which the compiler can't check: renaming an
// operation means changing its string here too. The widgets needed later are handed over through
// ui.
void BuildAds(ScreenBuilder& b, rl::GameObject* first, rl::GameObject* root, rl::GameObject* controller,
              MainGarageManager::Ui& ui) {
  // The button gets no caption of its own; the icon, text and diamond below are its children and
  // move with it.
  rl::Button* button = b.Button("rewardedVideoButton", first, Anchor::Left, {30, 120}, {260, 64}, "", controller,
                                "OpenAskRewarded", kVideo);
  b.Box("rewardedVideoIcon", button->gameObject(), Anchor::Left, {16, 0}, {26, 26}, Theme::kText, "play");
  b.Text("rewardedVideoCaption", button->gameObject(), Anchor::Center, {4, 0}, {160, 40}, "VIDEO +1", 26);
  b.Box("rewardedVideoDiamond", button->gameObject(), Anchor::Right, {-16, 0}, {26, 26}, kDiamondColor, "diamond");
  // The 40-pixel ring surrounds the 26-pixel diamond and is partly transparent, so the diamond
  // stays visible through it.
  rl::Sprite* ring =
      b.Box("rewardedVideoCooldown", button->gameObject(), Anchor::Right, {-10, 0}, {40, 40}, {1, 1, 1, 0.45f}, "ring");
  // A radial fill lets the ring show a fraction of a full turn.
  ring->SetFillDirection(rl::FillDirection::Radial360);
  // The timer sits on the button's own object and is given both the ring and the button it works
  // on.
  auto* timer = button->gameObject()->AddComponent<RewardedAdTimer>();
  timer->sprite = ring;
  timer->button = button;
  ui.rewardedVideoButton = button;

  rl::GameObject* ask = Modal(b, "askRewardedParent", root, {640, 300});
  // Offsets are from the box's centre with y growing downwards: the title at -90 is above the
  // text, the buttons at 90 below it.
  b.Text("askRewardedTitle", ask, Anchor::Center, {0, -90}, {600, 50}, "FREE DIAMOND", 36, Theme::kAccent);
  b.Text("askRewardedText", ask, Anchor::Center, {0, -24}, {600, 70}, "Watch a short video and get 1 diamond.", 26);
  // The two 230-wide buttons are centred at -130 and 130, so they span -245 to -15 and 15 to 245:
  // a gap of 30, well inside the 640-wide box.
  b.Button("askRewardedWatch", ask, Anchor::Center, {-130, 90}, {230, 70}, "WATCH", controller, "ShowRewardedVideo",
           kVideo);
  b.Button("askRewardedLater", ask, Anchor::Center, {130, 90}, {230, 70}, "LATER", controller, "CloseAskRewarded");
  ui.askRewardedParent = ask;

  // This panel has no button, so the player can't dismiss it; it has to be closed in code through
  // ui.adLoadingParent.
  rl::GameObject* loading = Modal(b, "adLoadingParent", root, {460, 150});
  b.Text("adLoadingText", loading, Anchor::Center, {0, 0}, {420, 60}, "LOADING VIDEO...", 32);
  ui.adLoadingParent = loading;

  rl::GameObject* done = Modal(b, "rewardAdSuccesParent", root, {640, 300});
  b.Text("rewardAdSuccesTitle", done, Anchor::Center, {0, -90}, {600, 50}, "THANKS FOR WATCHING", 36, Theme::kAccent);
  b.Box("rewardAdSuccesDiamond", done, Anchor::Center, {0, -30}, {48, 48}, kDiamondColor, "diamond");
  // Unlike the fixed texts, this label is kept in ui so that its message can be set for each
  // result.
  ui.rewardAdSuccesLabel =
      b.Text("rewardAdSuccesLabel", done, Anchor::Center, {0, 30}, {600, 60}, "", 26, kDiamondColor);
  b.Button("rewardAdSuccesOk", done, Anchor::Center, {0, 100}, {200, 64}, "OK", controller, "CloseRewardedAdSucces",
           Theme::kAccent);
  ui.rewardAdSuccesParent = done;

  rl::GameObject* gdpr = Modal(b, "gdprParent", root, {720, 340});
  b.Text("gdprTitle", gdpr, Anchor::Center, {0, -120}, {660, 50}, "VIDEO OFFERS", 36, Theme::kAccent);
  // One sentence runs over two labels, 36 pixels apart; reword or translate both together.
  b.Text("gdprText", gdpr, Anchor::Center, {0, -50}, {660, 50}, "May the game pick its video offers from", 24);
  b.Text("gdprText2", gdpr, Anchor::Center, {0, -14}, {660, 50}, "the cars you own and drive?", 24);
  b.Text("gdprText3", gdpr, Anchor::Center, {0, 30}, {660, 40}, "Either way nothing leaves this computer.", 20,
         Theme::kMuted);
  // Accepting and declining are the panel's only buttons, so there is no way here to put off the
  // answer.
  b.Button("gdprAcceptButton", gdpr, Anchor::Center, {-130, 110}, {230, 70}, "ACCEPT", controller, "AcceptGDPRButton",
           Theme::kAccent);
  b.Button("gdprDeclineButton", gdpr, Anchor::Center, {130, 110}, {230, 70}, "DECLINE", controller,
           "DeclineGDPRButton");
  ui.gdprParent = gdpr;
}

}  // namespace redline::screens
