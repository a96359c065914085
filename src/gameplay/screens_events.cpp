// screens_events.cpp — builds the event screens of a map scene and wires them into
// MenuController's eventUi group:
//   the entry panel (the event's name, level, goal and prize, START) and its bet page (prize,
//   stake, tip, ACCEPT, CANCEL) over the frozen map; the 3-2-1-GO countdown; the dashboards of
//   Time Trial (timer, checkpoints, laps, extra time), Parkour (checkpoints, return, skip, the
//   return hint) and Street Show (timer, score bar, streak popup, extra time); the boost popup;
//   the leave button; the result panel (completed with the prize counting up and CONTINUE,
//   failed with RETRY and LEAVE).
// Sections: helpers; entry panel and bet page; countdown; dashboards; result panel;
// BuildEventScreens.
#include "gameplay/screens_events.h"

#include "gameplay/screens_events_x.h"

#include "core/screen_builder.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_color.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/tween_scale.h"

namespace redline {

namespace {
using rl::Anchor;

// Creates the panels, labels and buttons of a map event and hands them to MenuController, which
// shows and fills them. BuildEventScreens is the entry point: it puts the dashboards, boost popup,
// countdown and leave button under the HUD, and the entry and result panels under the overlay. The
// helpers at the top give the builders their captions, boost buttons and tweens. Tweens made here
// start disabled and run on real time, so showing a panel and playing its tween are separate
// steps. Buttons name their operation as a string, which has to match one the controller handles.
constexpr rl::Color kCard{0.05f, 0.06f, 0.09f, 0.9f};
constexpr rl::Color kRow{0.11f, 0.12f, 0.16f, 0.95f};
// Fully transparent, for boxes that only group children so that one tween can move them together.
constexpr rl::Color kClear{0, 0, 0, 0};
constexpr rl::Color kCash{0.45f, 1, 0.45f, 1};
constexpr rl::Color kDiamond{0.55f, 0.85f, 1, 1};
constexpr rl::Color kGo{0.3f, 0.8f, 0.35f, 1};
constexpr rl::Color kStop{0.75f, 0.2f, 0.18f, 1};

// ---- Helpers ----

// A tween on `o` that runs on real time, so that it plays over the frozen map too.
template <class T>
T* RealTween(rl::GameObject* o, float duration, rl::Ease ease = rl::Ease::Linear) {
  // T has to be a tween with these fields. The range isn't set here: the callers fill in from and
  // to through the returned pointer.
  auto* t = o->AddComponent<T>();
  t->duration = duration;
  t->ease = ease;
  t->ignoreTimeScale = true;
  // Disabled until something plays it; otherwise the tween could run out before its panel is first
  // shown.
  t->SetEnabled(false);
  return t;
}

// The last two arguments are optional and work as a pair: the end of the fade calls an operation
// only when both a controller and a name are given.
void Fade(rl::GameObject* o, float from, float to, float seconds, rl::GameObject* controller = nullptr,
          const std::string& onEnd = "") {
  auto* t = RealTween<rl::TweenAlpha>(o, seconds);
  t->from = from;
  t->to = to;
  if (controller && !onEnd.empty()) t->AddOnFinished(controller, onEnd);
}

// Scales evenly from `from` to full size. OutBack runs a little past its target before settling,
// so a pop from 0.85 briefly grows beyond 1, and one from 1.25 briefly dips below it.
void Pop(rl::GameObject* o, float from, float seconds) {
  auto* t = RealTween<rl::TweenScale>(o, seconds, rl::Ease::OutBack);
  t->from = rl::Vec3(from);
  t->to = rl::Vec3(1);
}

// The points are offsets from the object's anchor, with y growing downwards. `to` should equal the
// offset the box was built with, or the object comes to rest somewhere other than its layout
// place.
void Slide(rl::GameObject* o, rl::Vec2 from, rl::Vec2 to, float seconds) {
  auto* t = RealTween<rl::TweenPosition>(o, seconds, rl::Ease::OutCubic);
  t->from = {from.x, from.y, 0};
  t->to = {to.x, to.y, 0};
}

rl::Label* Caption(ScreenBuilder& b, const std::string& name, rl::GameObject* parent, Anchor anchor, rl::Vec2 at,
                   rl::Vec2 size, const std::string& text, float font, rl::Color color = Theme::kMuted) {
  return b.Text(name, parent, anchor, at, size, text, font, color);
}

// A diamond-priced boost button: its caption, a diamond and the price label.
// The labels carry the names of the fields they fill.
rl::Button* BoostButton(ScreenBuilder& b, const std::string& name, rl::GameObject* parent, Anchor anchor, rl::Vec2 at,
                        const std::string& caption, const std::string& captionName, rl::Ref<rl::Label>& captionLabel,
                        const std::string& priceName, rl::Ref<rl::Label>& priceLabel, rl::GameObject* controller,
                        const std::string& operation) {
  // The button's own text is empty because the caption and the price are separate labels, which
  // can then be changed one at a time.
  rl::Button* button = b.Button(name, parent, anchor, at, {220, 64}, "", controller, operation, kRow);
  rl::GameObject* o = button->gameObject();
  // Written to the caller's reference, which is usually a field of eventUi; priceLabel below is
  // returned the same way.
  captionLabel = b.Text(captionName, o, Anchor::Left, {14, 0}, {130, 44}, caption, 24, Theme::kAccent);
  b.Box(name + "Diamond", o, Anchor::Right, {-56, 0}, {30, 30}, kDiamond, "diamond");
  priceLabel = b.Text(priceName, o, Anchor::Right, {-14, 0}, {36, 40}, "1", 26, kDiamond);
  // Built hidden, so a boost shows only once something activates the button. The callers keep its
  // object for that.
  o->SetActive(false);
  return button;
}

// ---- Entry panel and bet page ----

void BuildEntryPanel(ScreenBuilder& b, rl::GameObject* overlay, rl::GameObject* controller, MenuController& m) {
  // The parent of both pages. Its fade covers whichever page is showing; the bet page has a second
  // fade of its own for when it opens over the first.
  rl::GameObject* panel = b.Panel("eventTriggerParent", overlay, /*active=*/false);
  Fade(panel, 0, 1, 0.25f);
  // Stored in the hud group, unlike the rest of this panel, which goes into eventUi.
  m.hud.eventTriggerParent = panel;

  // First page: a card on the right, over the driving view.
  rl::GameObject* first = b.Panel("firstParent", panel);
  m.eventUi.firstParent = first;
  rl::GameObject* card =
      b.Box("firstCard", first, Anchor::Right, {-30, 10}, {420, 330}, kCard, "rounded")->gameObject();
  // A clear box around the title and the level, so that the two slide as one while the card stays
  // still.
  rl::GameObject* titlePivot = b.Box("firstTitlePivot", card, Anchor::Top, {0, 0}, {420, 90}, kClear)->gameObject();
  Slide(titlePivot, {0, -30}, {0, 0}, 0.3f);
  m.eventUi.firstTitlePivot = titlePivot;
  m.eventUi.eventTitleLabel =
      b.Text("eventTitleLabel", titlePivot, Anchor::Top, {0, 16}, {400, 50}, "", 42, Theme::kAccent);
  m.eventUi.eventLevelLabel = Caption(b, "eventLevelLabel", titlePivot, Anchor::Top, {0, 64}, {400, 26}, "LEVEL 1", 20);
  m.eventUi.eventPurposeLabel = b.Text("eventPurposeLabel", card, Anchor::Top, {0, 104}, {380, 80}, "", 22);
  // The label grows with the text. It starts at 104 and the prize row at 190, so a goal has 86
  // units of height before it reaches the row.
  m.eventUi.eventPurposeLabel->SetOverflow(rl::TextOverflow::ResizeHeight);
  rl::GameObject* prize =
      b.Box("eventRewardRow", card, Anchor::Top, {0, 190}, {300, 48}, kRow, "rounded")->gameObject();
  Caption(b, "eventRewardCaption", prize, Anchor::Left, {14, 0}, {100, 40}, "PRIZE", 20);
  b.Box("eventRewardIcon", prize, Anchor::Center, {-10, 0}, {30, 30}, kCash, "cash");
  m.eventUi.eventRewardLabel = b.Text("eventRewardLabel", prize, Anchor::Right, {-14, 0}, {140, 40}, "0", 30, kCash);
  // START only opens the bet page; the event itself begins with ACCEPT, which calls StartEvent.
  m.eventUi.startEventButton = b.Button("startEventButton", card, Anchor::Bottom, {0, -16}, {320, 72}, "START",
                                        controller, "ActivateAcceptBetParent", Theme::kAccent);

  // Bet page: centre, over the frozen and blurred map, taking every press.
  rl::GameObject* bet = b.Panel("acceptBetParent", panel, /*active=*/false);
  Fade(bet, 0, 1, 0.25f);
  m.eventUi.acceptBetParent = bet;
  // Covers the map behind the card and catches presses, so the controls underneath can't be used
  // while the bet is open.
  b.Blocker("acceptBetBlocker", bet, {0, 0, 0, 0.35f});
  rl::GameObject* pivot =
      b.Box("acceptBetPivot", bet, Anchor::Center, {0, 30}, {720, 480}, kCard, "rounded")->gameObject();
  // Rises 60 units, from 90 to 30 below the centre, and ends at the offset the card was built
  // with.
  Slide(pivot, {0, 90}, {0, 30}, 0.3f);
  m.eventUi.acceptBetPivot = pivot;
  b.Text("acceptBetTitle", pivot, Anchor::Top, {0, 20}, {680, 50}, "PLACE YOUR BET", 40, Theme::kAccent);
  rl::GameObject* win =
      b.Box("acceptWinBox", pivot, Anchor::TopLeft, {50, 90}, {290, 130}, kRow, "rounded")->gameObject();
  Caption(b, "acceptWinCaption", win, Anchor::Top, {0, 12}, {280, 30}, "YOU WIN", 22);
  b.Box("acceptWinIcon", win, Anchor::Left, {20, 14}, {36, 36}, kCash, "cash");
  m.eventUi.acceptWinCashLabel = b.Text("acceptWinCashLabel", win, Anchor::Center, {20, 14}, {220, 56}, "0", 44, kCash);
  // The colour is read from MenuController once, while building, so loseBackgroundColor has to be
  // set before this runs. The sprite is stored so that the box can be recoloured later.
  rl::Sprite* lose =
      b.Box("loseBackground", pivot, Anchor::TopRight, {-50, 90}, {290, 130}, m.eventUi.loseBackgroundColor, "rounded");
  m.eventUi.loseBackground = lose;
  Caption(b, "acceptLoseCaption", lose->gameObject(), Anchor::Top, {0, 12}, {280, 30}, "YOUR STAKE", 22, Theme::kText);
  b.Box("acceptLoseIcon", lose->gameObject(), Anchor::Left, {20, 14}, {36, 36}, Theme::kText, "cash");
  m.eventUi.acceptLoseCashLabel =
      b.Text("acceptLoseCashLabel", lose->gameObject(), Anchor::Center, {20, 14}, {220, 56}, "0", 44);
  m.eventUi.acceptBetTipLabel =
      b.Text("acceptBetTipLabel", pivot, Anchor::Top, {0, 240}, {660, 36}, "", 24, Theme::kMuted);
  // ACCEPT and CANCEL are 290 wide and 50 in from the sides of the 720 wide card, which leaves 720
  // - 2 × 340 = 40 units between them.
  m.eventUi.acceptButton = b.Button("acceptButton", pivot, Anchor::BottomRight, {-50, -30}, {290, 70}, "ACCEPT",
                                    controller, "StartEvent", kGo);
  m.eventUi.cancelBetButton = b.Button("cancelBetButton", pivot, Anchor::BottomLeft, {50, -30}, {290, 70}, "CANCEL",
                                       controller, "DisableAcceptBetParent");
  // Sits 112 above the card's bottom edge; the buttons below reach up to 30 + 70 = 100, so 12
  // units stay free.
  rl::Button* video = b.Button("rewardedVideoButtonBet", pivot, Anchor::Bottom, {0, -112}, {460, 64}, "", controller,
                               "BetVideoButton", kRow);
  m.eventUi.rewardedVideoButtonBet = video->gameObject();
  b.Text("rewardedVideoBetCaption", video->gameObject(), Anchor::Top, {0, 6}, {440, 28},
         "WATCH A VIDEO: PLAY WITHOUT A STAKE", 20);
  m.eventUi.rewardedVideoBetLabel =
      b.Text("rewardedVideoBetLabel", video->gameObject(), Anchor::Bottom, {0, -6}, {440, 24}, "", 17, Theme::kAccent);
  // Hidden by default, so the page offers only ACCEPT and CANCEL until the video button is
  // switched on through eventUi.
  video->gameObject()->SetActive(false);
}

// ---- Countdown ----

void BuildCountdown(ScreenBuilder& b, rl::GameObject* root, MenuController& m) {
  // The disc, the number and the loading caption all hang under this panel, so hiding it ends the
  // whole countdown display.
  rl::GameObject* wait = b.Panel("starterWaitParent", root, /*active=*/false);
  m.eventUi.starterWaitParent = wait;
  rl::GameObject* disc =
      b.Box("starterWaitDisc", wait, Anchor::Center, {0, -60}, {220, 220}, {0.04f, 0.05f, 0.08f, 0.7f}, "circle")
          ->gameObject();
  m.eventUi.starterWaitLabel =
      b.Text("starterWaitLabel", disc, Anchor::Center, {0, 0}, {220, 150}, "3", 120, Theme::kAccent);
  // The number's tweens go on the label's own object, so each digit can fade and shrink while the
  // disc behind it stays still. They have to be restarted for every new digit.
  rl::GameObject* label = m.eventUi.starterWaitLabel->gameObject();
  // InCubic starts slowly, which keeps the digit bright for most of its time: halfway through, the
  // fade has covered 0.125 of its range and alpha is still 1 - 0.8 × 0.125 = 0.9.
  auto* labelFade = RealTween<rl::TweenAlpha>(label, 0.9f, rl::Ease::InCubic);
  labelFade->from = 1;
  labelFade->to = 0.2f;
  // The digit starts at 1.8 times its size and settles within 0.35 seconds, well before its 0.9
  // second fade ends.
  Pop(label, 1.8f, 0.35f);
  Fade(wait, 0.6f, 1, 0.2f);
  Pop(wait, 0.9f, 0.2f);
  // A child of the countdown panel, so it can show only while that is active. Its caption starts
  // 75 below the centre, clear of the disc, which ends at 50.
  rl::GameObject* loading = b.Panel("eventLoadingParent", wait, /*active=*/false);
  m.eventUi.eventLoadingParent = loading;
  Caption(b, "eventLoadingLabel", loading, Anchor::Center, {0, 90}, {400, 30}, "GET READY!", 24, Theme::kText);
}

// ---- Dashboards ----

// A plate across the top centre holding a dashboard's figures.
rl::GameObject* DashboardPlate(ScreenBuilder& b, const std::string& name, rl::GameObject* parent, rl::Vec2 size) {
  // The plate starts at y = 16 and the shared title covers 22 to 52 on the HUD root. Figures
  // inside a plate therefore begin at 36 or lower, since 16 + 36 = 52.
  return b.Box(name, parent, Anchor::Top, {0, 16}, size, {0.04f, 0.05f, 0.08f, 0.75f}, "rounded")->gameObject();
}

// Only the changing figures are stored in eventUi. The panel starts hidden, and the lap group, the
// one-run caption and the ghost plate each have a switch of their own inside it.
void BuildTimeTrialDashboard(ScreenBuilder& b, rl::GameObject* root, rl::GameObject* controller, MenuController& m) {
  rl::GameObject* dash = b.Panel("timeTrialDashboardParent", root, /*active=*/false);
  m.eventUi.timeTrialDashboardParent = dash;
  rl::GameObject* plate = DashboardPlate(b, "timeTrialPlate", dash, {520, 128});
  m.eventUi.timeTrialTimerLabel = b.Text("timeTrialTimerLabel", plate, Anchor::Top, {0, 36}, {300, 56}, "00:00:00", 50);
  Caption(b, "timeTrialCheckpointCaption", plate, Anchor::BottomLeft, {20, -8}, {150, 28}, "CHECKPOINT", 18);
  // The count, the slash and the total are three labels, so an update rewrites a number without
  // moving the rest.
  m.eventUi.completedCheckpointLabel =
      b.Text("completedCheckpointLabel", plate, Anchor::BottomLeft, {160, -6}, {40, 30}, "0", 24, Theme::kAccent);
  Caption(b, "timeTrialCheckpointSlash", plate, Anchor::BottomLeft, {196, -6}, {20, 30}, "/", 24);
  m.eventUi.totalCheckpointLabel =
      b.Text("totalCheckpointLabel", plate, Anchor::BottomLeft, {214, -6}, {40, 30}, "0", 24);
  // Shares the plate's right corner with the one-run caption below. Both start hidden, and only
  // one of them should be shown for an event.
  rl::GameObject* laps = b.Panel("timeTrialLapParent", plate, /*active=*/false);
  m.eventUi.timeTrialLapParent = laps;
  Caption(b, "timeTrialLapCaption", laps, Anchor::BottomRight, {-110, -8}, {80, 28}, "LAP", 18);
  m.eventUi.currentLapLabel =
      b.Text("currentLapLabel", laps, Anchor::BottomRight, {-70, -6}, {40, 30}, "0", 24, Theme::kAccent);
  Caption(b, "timeTrialLapSlash", laps, Anchor::BottomRight, {-52, -6}, {20, 30}, "/", 24);
  m.eventUi.totalLapLabel = b.Text("totalLapLabel", laps, Anchor::BottomRight, {-16, -6}, {40, 30}, "0", 24);
  rl::GameObject* noLaps = b.Panel("timeTrialNoLapParent", plate, /*active=*/false);
  m.eventUi.timeTrialNoLapParent = noLaps;
  Caption(b, "timeTrialNoLapCaption", noLaps, Anchor::BottomRight, {-20, -8}, {160, 28}, "ONE RUN", 18);
  // The time against the ghost at the last checkpoint, on a plate under the timer's (shown once
  // there is one).
  rl::GameObject* ghostPlate =
      b.Box("ghostSplitParent", dash, Anchor::Top, {0, 152}, {200, 70}, {0.04f, 0.05f, 0.08f, 0.75f}, "rounded")
          ->gameObject();
  // The ghost plate starts at 152, 8 units below the timer's plate, which ends at 16 + 128 = 144.
  m.eventUi.ghostSplitParent = ghostPlate;
  m.eventUi.ghostSplitLabel = b.Text("ghostSplitLabel", ghostPlate, Anchor::Top, {0, 4}, {200, 40}, "", 34);
  Caption(b, "ghostSplitCaption", ghostPlate, Anchor::Bottom, {0, -4}, {200, 22}, "VS GHOST", 16);
  ghostPlate->SetActive(false);
  // This button hangs on the HUD root and not on the dashboard, so hiding the dashboard doesn't
  // hide it; it has to be switched off by itself. The Street Show one is a child of its dashboard.
  m.eventUi.extraTimeTrialButton =
      BoostButton(b, "extraTimeTrialButton", root, Anchor::TopRight, {-20, 110}, "+5 secs", "extraTimeTimeLabel",
                  m.eventUi.extraTimeTimeLabel, "extraTimeTrialDiamondLabel", m.eventUi.extraTimeTrialDiamondLabel,
                  controller, "ExtraTime")
          ->gameObject();
}

// RETURN is visible whenever the dashboard is, while SKIP and the hint start hidden and are
// switched separately.
void BuildParkourDashboard(ScreenBuilder& b, rl::GameObject* root, rl::GameObject* controller, MenuController& m) {
  rl::GameObject* dash = b.Panel("parkourDashboardParent", root, /*active=*/false);
  m.eventUi.parkourDashboardParent = dash;
  rl::GameObject* plate = DashboardPlate(b, "parkourPlate", dash, {440, 110});
  Caption(b, "parkourCheckpointCaption", plate, Anchor::Top, {0, 40}, {400, 26}, "CHECKPOINT", 20);
  m.eventUi.parkourCompleted =
      b.Text("parkourCompleted", plate, Anchor::Bottom, {-30, -10}, {60, 44}, "0", 40, Theme::kAccent);
  Caption(b, "parkourSlash", plate, Anchor::Bottom, {0, -10}, {20, 44}, "/", 36);
  m.eventUi.parkourTotal = b.Text("parkourTotal", plate, Anchor::Bottom, {30, -10}, {60, 44}, "0", 40);
  rl::Button* back = b.Button("returnParkourButton", dash, Anchor::TopRight, {-20, 110}, {220, 64}, "RETURN",
                              controller, "ReturnParkour", kRow);
  // Starts a quarter larger and shrinks to its normal size, which draws the eye to RETURN when the
  // tween is played.
  Pop(back->gameObject(), 1.25f, 0.5f);
  m.eventUi.returnParkourButton = back->gameObject();
  // BoostButton needs a reference to fill, but SKIP's caption is fixed, so this one stays local;
  // only the price label is kept.
  rl::Ref<rl::Label> skipCaption;
  // Placed 12 units under RETURN: 110 + 64 + 12 = 186.
  m.eventUi.nextCheckpointParkourButton =
      BoostButton(b, "nextCheckpointParkourButton", dash, Anchor::TopRight, {-20, 186}, "SKIP",
                  "nextCheckpointParkourCaption", skipCaption, "nextCheckpointDiamondLabel",
                  m.eventUi.nextCheckpointDiamondLabel, controller, "NextParkourCheckpoint")
          ->gameObject();
  rl::GameObject* hint = b.Panel("returnParkourAdvisorParent", dash, /*active=*/false);
  m.eventUi.returnParkourAdvisorParent = hint;
  // The hint points at RETURN. The button takes up 20 to 240 from the right edge, so the plate at
  // 250 leaves 10 units between them, and both are centred at y = 142.
  b.Box("returnParkourAdvisorPlate", hint, Anchor::TopRight, {-250, 116}, {330, 52}, {0.04f, 0.05f, 0.08f, 0.8f},
        "rounded");
  b.Text("returnParkourAdvisorLabel", hint, Anchor::TopRight, {-260, 120}, {310, 44}, "FELL OFF? PRESS RETURN", 20,
         Theme::kAccent);
}

// The extra-time button, the streak popup and the finish panel are children of the dashboard, so
// hiding it hides them too, whatever their own state.
void BuildStreetShowDashboard(ScreenBuilder& b, rl::GameObject* root, rl::GameObject* controller, MenuController& m) {
  rl::GameObject* dash = b.Panel("streetShowDashboardParent", root, /*active=*/false);
  m.eventUi.streetShowDashboardParent = dash;
  rl::GameObject* plate = DashboardPlate(b, "streetShowPlate", dash, {560, 140});
  m.eventUi.streetShowTimerLabel =
      b.Text("streetShowTimerLabel", plate, Anchor::Top, {0, 36}, {300, 50}, "00:00:00", 44);
  rl::Sprite* back =
      b.Box("streetShowSlider", plate, Anchor::Bottom, {0, -40}, {480, 18}, {0.16f, 0.18f, 0.24f, 1}, "rounded");
  // The same size as the bar behind it and anchored to its left end, so a full bar covers the
  // background exactly.
  rl::Sprite* fill =
      b.Box("streetShowSliderFill", back->gameObject(), Anchor::Left, {0, 0}, {480, 18}, Theme::kAccent, "rounded");
  fill->SetFillDirection(rl::FillDirection::Horizontal);
  auto* bar = back->gameObject()->AddComponent<rl::ProgressBar>();
  // The bar shows its value through this sprite, so the fill needs its horizontal direction and
  // has to be attached for the starting value of 0 to show as empty.
  bar->SetForeground(fill);
  bar->SetValue(0);
  m.eventUi.streetShowSlider = bar;
  m.eventUi.streetShowCurrentPointsLabel =
      b.Text("streetShowCurrentPointsLabel", plate, Anchor::BottomLeft, {40, -6}, {160, 30}, "0", 24, kCash);
  Caption(b, "streetShowPointsCaption", plate, Anchor::Bottom, {0, -8}, {160, 26}, "POINTS", 18);
  m.eventUi.streetShowRequiredPointsLabel =
      b.Text("streetShowRequiredPointsLabel", plate, Anchor::BottomRight, {-40, -6}, {160, 30}, "0", 24);
  // Shares its place with the Time Trial button but has its own labels and its own operation,
  // ExtraTimeSmash.
  m.eventUi.extraTimeSmashButton =
      BoostButton(b, "extraTimeSmashButton", dash, Anchor::TopRight, {-20, 110}, "+5 secs", "extraTimeSmashLabel",
                  m.eventUi.extraTimeSmashLabel, "extraTimeSmashDiamondLabel", m.eventUi.extraTimeSmashDiamondLabel,
                  controller, "ExtraTimeSmash")
          ->gameObject();
  // The streak popup under the plate.
  rl::GameObject* streak = b.Panel("smashPointParent", dash, /*active=*/false);
  // Starts at 170, 14 units under the plate, which ends at 16 + 140 = 156. The plate and the label
  // are siblings, so this parent is what shows or hides them together.
  m.eventUi.smashPointParent = streak;
  b.Box("smashPointPlate", streak, Anchor::Top, {0, 170}, {340, 60}, {0.04f, 0.05f, 0.08f, 0.7f}, "rounded");
  m.eventUi.smashPointLabel = b.Text("smashPointLabel", streak, Anchor::Top, {0, 174}, {320, 52}, "", 40, kCash);
  // Has no children here; it gives eventUi an object to switch on at the finish.
  m.eventUi.streetShowFinishParent = b.Panel("streetShowFinishParent", dash, /*active=*/false);
}

// One popup with one label, whose text is set when it is shown. The tweens sit on the inner plate,
// so the outer panel only has to be switched on and off.
void BuildBoostPopup(ScreenBuilder& b, rl::GameObject* root, rl::GameObject* controller, MenuController& m) {
  rl::GameObject* popup = b.Panel("extraTimeParent", root, /*active=*/false);
  m.eventUi.extraTimeParent = popup;
  rl::GameObject* pivot =
      b.Box("extraTimePivot", popup, Anchor::Center, {0, -120}, {560, 64}, {0.04f, 0.05f, 0.08f, 0.8f}, "rounded")
          ->gameObject();
  m.eventUi.extraTimePivot = pivot;
  // The end of the fade calls DisableExtraTimeParent, so the popup closes itself once it is
  // invisible. Without the callback the panel would stay active at zero alpha.
  Fade(pivot, 1, 0, 2.0f, controller, "DisableExtraTimeParent");
  // Lasts as long as the fade, so the plate keeps rising, 50 units in all, until it has vanished.
  Slide(pivot, {0, -120}, {0, -170}, 2.0f);
  m.eventUi.extraTimeLabel = b.Text("extraTimeLabel", pivot, Anchor::Center, {0, 0}, {540, 50}, "", 30, kDiamond);
}

// ---- Result panel ----

void BuildResultPanel(ScreenBuilder& b, rl::GameObject* overlay, rl::GameObject* controller, MenuController& m) {
  // The pages below share one card and start hidden, so the result can be shown in steps: the
  // title, then either the failure text or the prize, then the buttons.
  rl::GameObject* result = b.Panel("finishedParent", overlay, /*active=*/false);
  m.eventUi.finishedParent = result;
  // Keeps presses from reaching the map behind the result, also between the steps when no button
  // is showing.
  b.Blocker("finishedBlocker", result, {0, 0, 0, 0.45f});
  rl::GameObject* scale =
      b.Box("eventFinishedScalePivot", result, Anchor::Center, {0, 0}, {760, 460}, kCard, "rounded")->gameObject();
  // The pop is on the card, so every page and button placed on it scales with it.
  Pop(scale, 0.85f, 0.3f);
  m.eventUi.eventFinishedScalePivot = scale;

  rl::GameObject* text = b.Panel("finishedTextParent", scale, /*active=*/false);
  m.eventUi.finishedTextParent = text;
  m.eventUi.finishedTitleLabel =
      b.Text("finishedTitleLabel", text, Anchor::Center, {0, -40}, {700, 90}, "COMPLETED!", 76, Theme::kAccent);
  rl::GameObject* failed = b.Panel("eventFailedParent", scale, /*active=*/false);
  m.eventUi.eventFailedParent = failed;
  b.Text("eventFailedLabel", failed, Anchor::Center, {0, 40}, {700, 40}, "TIME IS UP! THE STAKE IS LOST.", 28,
         {1, 0.4f, 0.35f, 1});

  // The success page. Its heading and cash box take the place of the large title, so
  // finishedTextParent should be hidden before this is shown.
  rl::GameObject* total = b.Panel("finishedTotalParent", scale, /*active=*/false);
  m.eventUi.finishedTotalParent = total;
  b.Text("finishedTotalTitle", total, Anchor::Top, {0, 30}, {700, 50}, "EVENT COMPLETED", 40, Theme::kAccent);
  // Groups the background, the icon and the amount, so that the drop and the pulse move them as
  // one piece.
  rl::GameObject* pivot = b.Box("finishedCashPivot", total, Anchor::Center, {0, -24}, {420, 110}, kClear)->gameObject();
  auto* drop = RealTween<rl::TweenPosition>(pivot, 0.6f, rl::Ease::OutCubic);
  // Drops in from far above: the start is 1000 units over the card's centre, beyond the top of a
  // 720 high screen. It has to end at -24, the offset the box was built with.
  drop->from = {0, -1000, 0};
  drop->to = {0, -24, 0};
  // A second tween on the same object. It changes the scale while the drop changes the position,
  // so the two can overlap without undoing each other.
  auto* pulse = RealTween<rl::TweenScale>(pivot, 2.0f, rl::Ease::OutCubic);
  pulse->from = rl::Vec3(1.15f);
  pulse->to = rl::Vec3(1);
  m.eventUi.finishedCashPivot = pivot;
  rl::Sprite* back = b.Box("cashBackground", pivot, Anchor::Center, {0, 0}, {420, 110}, kRow, "rounded");
  // Flashes the background green and lets it return to kRow, the colour it was built with, over
  // the same 2 seconds as the pulse.
  auto* glow = RealTween<rl::TweenColor>(back->gameObject(), 2.0f);
  glow->from = {0.25f, 0.6f, 0.25f, 1};
  glow->to = kRow;
  m.eventUi.cashBackground = back;
  b.Box("finishedCashIcon", pivot, Anchor::Left, {30, 0}, {56, 56}, kCash, "cash");
  m.eventUi.finishedCashLabel = b.Text("finishedCashLabel", pivot, Anchor::Center, {30, 0}, {300, 80}, "0", 66, kCash);
  // Placed on the result panel and not on the card, so it stays in the screen's corner and doesn't
  // scale with the pop.
  rl::GameObject* topLeft = b.Panel("finishedTopLeftText", result, /*active=*/false);
  m.eventUi.finishedTopLeftText = topLeft;
  b.Text("finishedTopLeftLabel", topLeft, Anchor::TopLeft, {30, 24}, {400, 40}, "PRIZE PAID", 30, kCash)
      ->SetAlignment(rl::TextAlignment::Left);

  // The button has a parent of its own that carries the fade, so showing the parent and playing
  // its tween brings CONTINUE in after the prize.
  rl::GameObject* cont = b.Panel("continueButtonWidgetObject", scale, /*active=*/false);
  Fade(cont, 0, 1, 0.3f);
  m.eventUi.continueButtonWidgetObject = cont;
  m.eventUi.eventFinishedContinueButton =
      b.Button("eventFinishedContinueButton", cont, Anchor::Bottom, {0, -30}, {360, 72}, "CONTINUE", controller,
               "FinishedContinue", Theme::kAccent);
  // Sits above CONTINUE: that button reaches 30 + 72 = 102 from the card's bottom and this one
  // starts at 112, so both can be shown at once.
  rl::GameObject* doubleCash = b.Panel("doubleCashButtonParent", scale, /*active=*/false);
  Fade(doubleCash, 0, 1, 0.3f);
  Pop(doubleCash, 0.8f, 0.3f);
  m.eventUi.doubleCashButtonParent = doubleCash;
  b.Button("doubleCashButton", doubleCash, Anchor::Bottom, {0, -112}, {420, 56}, "DOUBLE IT: WATCH A VIDEO", controller,
           "DoubleCashAD", kGo);
  // The double-cash count works on the same pieces.
  m.adUi.doubleCashButtonParent = doubleCash;
  // The ad group points at the same objects as eventUi, so a change made through one shows in the
  // other. Its background is held as an object, where eventUi holds the sprite.
  m.adUi.finishedCashPivot = pivot;
  m.adUi.cashBackground = back->gameObject();
  // Copied from eventUi, so it has to come after the label is created above.
  m.adUi.finishedCashLabel = m.eventUi.finishedCashLabel;

  rl::GameObject* finals = b.Panel("finalButtonsParent", scale, /*active=*/false);
  Fade(finals, 0, 1, 0.3f);
  m.eventUi.finalButtonsParent = finals;
  // Not hidden itself, unlike its parent, so showing finalButtonsParent brings up RETRY and LEAVE
  // at once unless this group is switched off.
  rl::GameObject* failedButtons = b.Panel("eventFailedButtonsParent", finals);
  m.eventUi.eventFailedButtonsParent = failedButtons;
  m.eventUi.retryEventButton = b.Button("retryEventButton", failedButtons, Anchor::BottomRight, {-60, -30}, {300, 72},
                                        "RETRY", controller, "RetryButton", Theme::kAccent);
  // Calls the same operation as the HUD's leave button, so LeaveButton has to work both during an
  // event and from the result panel.
  m.eventUi.leaveEventbutton = b.Button("leaveEventbutton", failedButtons, Anchor::BottomLeft, {60, -30}, {300, 72},
                                        "LEAVE", controller, "LeaveButton", kStop);

  // Flashes over the whole screen: at the result's beats.
  rl::GameObject* flash = b.Panel("flashEvent", overlay, /*active=*/false);
  // Stretched, so the tint also covers screens whose shape differs from 1280 × 720.
  b.Box("flashEventTint", flash, Anchor::Center, {0, 0}, {1280, 720}, {1, 1, 1, 0.8f})->SetStretch(true);
  // Starts at full strength and is gone after 0.35 seconds. The panel has no end callback, so
  // whoever plays the flash also has to hide it.
  Fade(flash, 1, 0, 0.35f);
  m.eventUi.flashEvent = flash;
  // An empty panel, stored so that the controller has an object to switch for the fade.
  m.eventUi.finishedEventCinematicFade = b.Panel("finishedEventCinematicFade", overlay, /*active=*/false);
}
}  // namespace

// Creates everything once for a map scene. The title label comes after the three dashboards so
// that it lies over their plates, and one label serves all of them. The entry and result panels go
// on the overlay, above the driving HUD.
void BuildEventScreens(ScreenBuilder& b, rl::GameObject* hudRoot, rl::GameObject* overlay, rl::GameObject* controller,
                       MenuController& m) {
  // The one HUD group here that isn't built hidden, as free roam is the state before an event. It
  // has no children yet; it is kept as a switch.
  m.eventUi.freeroamParent = b.Panel("freeroamParent", hudRoot);
  BuildTimeTrialDashboard(b, hudRoot, controller, m);
  BuildParkourDashboard(b, hudRoot, controller, m);
  BuildStreetShowDashboard(b, hudRoot, controller, m);
  // Over the dashboards' plates.
  m.eventUi.currentDashboardTitleLabel =
      b.Text("currentDashboardTitleLabel", hudRoot, Anchor::Top, {0, 22}, {500, 30}, "", 24, Theme::kAccent);
  BuildBoostPopup(b, hudRoot, controller, m);
  BuildCountdown(b, hudRoot, m);
  // Ends at 20 + 64 = 84 from the top, so the boost and RETURN buttons, which start at 110 in the
  // same corner, stay clear of it.
  rl::Button* leave = b.Button("leaveEventButton", hudRoot, Anchor::TopRight, {-20, 20}, {220, 64}, "LEAVE EVENT",
                               controller, "LeaveButton", kStop);
  m.eventUi.leaveEventButton = leave->gameObject();
  leave->gameObject()->SetActive(false);
  BuildEntryPanel(b, overlay, controller, m);
  BuildResultPanel(b, overlay, controller, m);
  // Runs last, with the same parents and MenuController, so the fields set above are already
  // filled when it starts.
  BuildEventXScreens(b, hudRoot, overlay, controller, m);
}

}  // namespace redline
