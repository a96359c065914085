// screens_events_x.cpp — builds the screens of Drift-X, Jump-X, the speed cameras and the league
// panel and wires them into MenuController's eventXUi group:
//   Drift-X's dashboard (timer or checkpoints, banked points against the target, a progress bar)
//   and the double-drift button with its draining bar; Jump-X's attempt and failed banners; the
//   white flash; the speed camera's info panel, its too-slow panel with the lower-speed offer, its
//   capture screen; the league panel.
// Sections: helpers; Drift-X; Jump-X and the flash; speed cameras; league panel;
// BuildEventXScreens.
#include "gameplay/screens_events_x.h"

#include "core/screen_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/tween_scale.h"

namespace redline {

namespace {
using rl::Anchor;

// The palette is local to this file, so other screens can use the same names with other values.
// kCard (alpha 0.9) is the nearly solid back of the panels with text to read; kPlate (0.78) lets
// more of the map through behind the drift dashboard and the Jump-X banners.
constexpr rl::Color kCard{0.05f, 0.06f, 0.09f, 0.9f};
constexpr rl::Color kPlate{0.04f, 0.05f, 0.08f, 0.78f};
constexpr rl::Color kRow{0.11f, 0.12f, 0.16f, 0.95f};
// Besides cash, this green colours the banked drift points and the required speed on the too-slow
// panel, so a change here shows in those places too.
constexpr rl::Color kCash{0.45f, 1, 0.45f, 1};
constexpr rl::Color kDiamond{0.55f, 0.85f, 1, 1};
constexpr rl::Color kRed{1, 0.3f, 0.25f, 1};
constexpr rl::Color kGo{0.3f, 0.8f, 0.35f, 1};

// ---- Helpers ----

// A tween on `o`; `real` ones run on real time, so they play over the frozen map too.
template <class T>
T* Tween(rl::GameObject* o, float duration, bool real, rl::Ease ease = rl::Ease::Linear) {
  auto* t = o->AddComponent<T>();
  t->duration = duration;
  t->ease = ease;
  t->ignoreTimeScale = real;
  // Left disabled, so building a screen plays nothing. The tween has to be enabled when its screen
  // is shown, and until then the widget keeps the look it was built with.
  t->SetEnabled(false);
  return t;
}

// Adds an alpha tween that stays off until enabled. `onEnd` is the name of an operation on
// `controller` and is registered only when both are given; the flash is the one caller that passes
// them. Pass `real` as false for screens of the running map, so that their fade stops when the
// game's time stops.
void Fade(rl::GameObject* o, float from, float to, float seconds, bool real = true,
          rl::GameObject* controller = nullptr, const std::string& onEnd = "") {
  auto* t = Tween<rl::TweenAlpha>(o, seconds, real);
  t->from = from;
  t->to = to;
  if (controller && !onEnd.empty()) t->AddOnFinished(controller, onEnd);
}

// Scales evenly from `from` to full size. OutBack runs a little past the end value and then
// settles, which gives the pop. A `from` below 1 grows the widget (0.7 on the too-slow card); one
// above 1 makes it shrink into place (1.4 on the driven speed).
void Pop(rl::GameObject* o, float from, float seconds, bool real = true) {
  auto* t = Tween<rl::TweenScale>(o, seconds, real, rl::Ease::OutBack);
  t->from = rl::Vec3(from);
  t->to = rl::Vec3(1);
}

// `from` and `to` are offsets in the same terms as the widget's own offset, not distances to
// travel. `to` has to repeat the offset given to Box, or the widget would come to rest somewhere
// other than where it was laid out.
void Slide(rl::GameObject* o, rl::Vec2 from, rl::Vec2 to, float seconds, bool real = true) {
  auto* t = Tween<rl::TweenPosition>(o, seconds, real, rl::Ease::OutCubic);
  t->from = {from.x, from.y, 0};
  t->to = {to.x, to.y, 0};
}

// The fill is a child of the dark back, has its full size and is anchored at its left edge, so it
// is revealed from left to right as the value grows. The component sits on the back, and the bar
// starts empty.
rl::ProgressBar* Bar(ScreenBuilder& b, const std::string& name, rl::GameObject* parent, Anchor anchor, rl::Vec2 at,
                     rl::Vec2 size, rl::Color color) {
  rl::Sprite* back = b.Box(name, parent, anchor, at, size, {0.16f, 0.18f, 0.24f, 1}, "rounded");
  rl::Sprite* fill = b.Box(name + "Fill", back->gameObject(), Anchor::Left, {0, 0}, size, color, "rounded");
  fill->SetFillDirection(rl::FillDirection::Horizontal);
  auto* bar = back->gameObject()->AddComponent<rl::ProgressBar>();
  bar->SetForeground(fill);
  bar->SetValue(0);
  return bar;
}

// ---- Drift-X ----

void BuildDriftDashboard(ScreenBuilder& b, rl::GameObject* root, rl::GameObject* controller, MenuController& m) {
  // The dashboard starts hidden, and so do the parts inside it that depend on the state of the
  // event: showing `dash` alone brings up the plate, the bar and the points, but neither the
  // timer, the checkpoints nor the double-drift widgets.
  rl::GameObject* dash = b.Panel("driftExtremeDashboardParent", root, /*active=*/false);
  m.eventXUi.driftExtremeDashboardParent = dash;
  // On the left under the top buttons, clear of the drift's score popup at the top centre (which
  // the event enlarges 1.2 times: 376 px from the left).
  rl::GameObject* plate =
      b.Box("driftExtremePlate", dash, Anchor::TopLeft, {20, 104}, {350, 140}, kPlate, "rounded")->gameObject();
  // The timer and the checkpoint counter take the same upper part of the plate, so one of the two
  // parents should be active at a time. Both are built inactive, and the choice is left to whoever
  // starts the event.
  rl::GameObject* timed = b.Panel("driftExtremeTimeParent", plate, /*active=*/false);
  m.eventXUi.driftExtremeTimeParent = timed;
  m.eventXUi.driftExtremeTimerLabel =
      b.Text("driftExtremeTimerLabel", timed, Anchor::Top, {0, 14}, {300, 50}, "00:00:00", 44);
  rl::GameObject* along = b.Panel("driftExtremeCheckpointParent", plate, /*active=*/false);
  m.eventXUi.driftExtremeCheckpointParent = along;
  b.Text("driftCheckpointCaption", along, Anchor::Top, {-60, 22}, {200, 34}, "CHECKPOINT", 22, Theme::kMuted);
  // The counter is three labels side by side, current, slash and total, at 70, 100 and 130 from
  // the plate's middle. Current and total are stored apart, so each number can be changed without
  // rebuilding the text.
  m.eventXUi.driftCurrentCheckpointLabel =
      b.Text("driftCurrentCheckpointLabel", along, Anchor::Top, {70, 18}, {50, 40}, "0", 32, Theme::kAccent);
  b.Text("driftCheckpointSlash", along, Anchor::Top, {100, 18}, {20, 40}, "/", 32, Theme::kMuted);
  m.eventXUi.driftTotalCheckpointsLabel =
      b.Text("driftTotalCheckpointsLabel", along, Anchor::Top, {130, 18}, {50, 40}, "0", 32);
  // The bar is lifted 46 from the plate's bottom to leave room for the row of points under it:
  // that row starts 8 up and is 32 high, so it ends at 40.
  m.eventXUi.driftExtremeSlider =
      Bar(b, "driftExtremeSlider", plate, Anchor::Bottom, {0, -46}, {310, 18}, Theme::kAccent);
  m.eventXUi.driftExtremeCurrentPointsLabel =
      b.Text("driftExtremeCurrentPointsLabel", plate, Anchor::BottomLeft, {20, -8}, {130, 32}, "0", 26, kCash);
  b.Text("driftExtremePointsCaption", plate, Anchor::Bottom, {0, -10}, {150, 28}, "DRIFT POINTS", 18, Theme::kMuted);
  m.eventXUi.driftExtremeRequiredPointsLabel =
      b.Text("driftExtremeRequiredPointsLabel", plate, Anchor::BottomRight, {-20, -8}, {130, 32}, "0", 26);

  // Double drift: a diamond button, then the bar that drains over the boost.
  rl::Button* button =
      b.Button("doubleDriftButton", dash, Anchor::TopRight, {-20, 110}, {220, 64}, "", controller, "DoubleDrift", kRow);
  // The button is built with an empty caption because its face is made of children: the text, the
  // diamond and the price. They hang from the button's object, so hiding it hides them too. The
  // "1" is a starting text; the label is stored so that the real price can replace it.
  rl::GameObject* o = button->gameObject();
  b.Text("doubleDriftCaption", o, Anchor::Left, {14, 0}, {130, 44}, "2X DRIFT", 24, Theme::kAccent);
  b.Box("doubleDriftDiamond", o, Anchor::Right, {-56, 0}, {30, 30}, kDiamond, "diamond");
  m.eventXUi.doubleDriftDiamondLabel =
      b.Text("doubleDriftDiamondLabel", o, Anchor::Right, {-14, 0}, {36, 40}, "1", 26, kDiamond);
  o->SetActive(false);
  // The double-drift widgets go into scoreUi, unlike the rest of the dashboard, which goes into
  // eventXUi. They are still children of `dash`, so they can be seen only while the dashboard is
  // active.
  m.scoreUi.doubleDriftButton = o;
  rl::GameObject* boost = b.Panel("doubleDriftParent", dash, /*active=*/false);
  m.scoreUi.doubleDriftParent = boost;
  // Same corner, offset and size as the button above, so the running boost takes the button's
  // place on screen. One of them should be hidden whenever the other is shown.
  b.Box("doubleDriftPlate", boost, Anchor::TopRight, {-20, 110}, {220, 64}, kPlate, "rounded");
  b.Text("doubleDriftActiveLabel", boost, Anchor::TopRight, {-30, 114}, {200, 30}, "2X DRIFT!", 24, Theme::kAccent);
  rl::Sprite* back =
      b.Box("doubleDriftSlider", boost, Anchor::TopRight, {-30, 150}, {200, 14}, {0.16f, 0.18f, 0.24f, 1}, "rounded");
  rl::Sprite* fill =
      b.Box("doubleDriftSliderFill", back->gameObject(), Anchor::Left, {0, 0}, {200, 14}, Theme::kAccent, "rounded");
  fill->SetFillDirection(rl::FillDirection::Horizontal);
  auto* slider = back->gameObject()->AddComponent<rl::Slider>();
  slider->SetForeground(fill);
  // Starts full, the reverse of the points bar: this one empties as the boost runs out.
  slider->SetValue(1, false);
  m.scoreUi.doubleDriftSlider = slider;
}

// ---- Jump-X and the flash ----

// Under the score popup, which a Jump-X attempt enlarges, and the cash row under it (they end at 322).
void BuildJumpXBanners(ScreenBuilder& b, rl::GameObject* root, MenuController& m) {
  // The attempt and failed banners both start 330 from the top, so they would cover each other if
  // shown together. Their fades run on game time, as the map keeps moving during a jump.
  rl::GameObject* attempt = b.Panel("jumpXStartedParent", root, /*active=*/false);
  Fade(attempt, 0, 1, 0.2f, false);
  m.eventXUi.jumpXStartedParent = attempt;
  b.Box("jumpXStartedPlate", attempt, Anchor::Top, {0, 330}, {460, 110}, kPlate, "rounded");
  b.Text("jumpXStartedTitle", attempt, Anchor::Top, {0, 336}, {440, 54}, "JUMP-X!", 48, Theme::kAccent);
  // Built empty: the text depends on the jump, so it has to be set before the banner is shown.
  m.eventXUi.jumpXRequiredLabel = b.Text("jumpXRequiredLabel", attempt, Anchor::Top, {0, 392}, {440, 40}, "", 30);

  rl::GameObject* failed = b.Panel("jumpXFailedParent", root, /*active=*/false);
  Fade(failed, 0, 1, 0.2f, false);
  m.eventXUi.jumpXFailedParent = failed;
  b.Box("jumpXFailedPlate", failed, Anchor::Top, {0, 330}, {520, 110}, kPlate, "rounded");
  b.Text("jumpXFailedTitle", failed, Anchor::Top, {0, 336}, {500, 54}, "TOO SHORT!", 48, kRed);
  b.Text("jumpXFailedHint", failed, Anchor::Top, {0, 392}, {500, 40}, "THE RAMP IS STILL THERE: TRY AGAIN", 24);
}

void BuildFlash(ScreenBuilder& b, rl::GameObject* overlay, rl::GameObject* controller, MenuController& m) {
  rl::GameObject* flash = b.Panel("flash", overlay, /*active=*/false);
  b.Box("flashTint", flash, Anchor::Center, {0, 0}, {1280, 720}, {1, 1, 1, 0.75f})->SetStretch(true);
  // The flash removes itself: it fades from 1 to 0 in 0.4 s and then calls DisableFlash on the
  // controller. Real time matters here, because on a frozen map a game-time fade would never end
  // and the white would stay on the screen.
  Fade(flash, 1, 0, 0.4f, true, controller, "DisableFlash");
  m.eventXUi.flash = flash;
}

// ---- Speed cameras ----

void BuildFastEventInfo(ScreenBuilder& b, rl::GameObject* root, MenuController& m) {
  // The panel fades while its card slides, and the two tweens sit on different objects. Only the
  // parent and the labels are stored in the menu, so the card's slide has to be found through the
  // hierarchy or by name.
  rl::GameObject* info = b.Panel("fastEventInfoParent", root, /*active=*/false);
  Fade(info, 0, 1, 0.3f, false);
  m.eventXUi.fastEventInfoParent = info;
  rl::GameObject* card =
      b.Box("fastEventInfoCard", info, Anchor::Right, {-30, -60}, {340, 170}, kCard, "rounded")->gameObject();
  // The card is 340 wide and rests 30 in from the right edge. With its right side at 360 past that
  // edge, its left side is at 20 past it, so the slide starts with the whole card off the screen.
  Slide(card, {360, -60}, {-30, -60}, 0.35f, false);
  m.eventXUi.fastEventNameLabel =
      b.Text("fastEventNameLabel", card, Anchor::Top, {0, 14}, {320, 44}, "SPEED CAMERA", 34, Theme::kAccent);
  m.eventXUi.fastEventPurposeLabel = b.Text("fastEventPurposeLabel", card, Anchor::Center, {0, 0}, {320, 44}, "", 36);
  b.Box("fastEventCashIcon", card, Anchor::Bottom, {-70, -20}, {30, 30}, kCash, "cash");
  m.eventXUi.fastEventCashLabel =
      b.Text("fastEventCashLabel", card, Anchor::Bottom, {20, -16}, {160, 40}, "0", 30, kCash);
}

// The panel is put together from pieces with tweens of their own: the card, the red glow, the
// title, the two speed boxes and the driven speed's number. Each of these is stored in eventXUi,
// so the controller can start them one by one. They all run on game time.
void BuildTooSlow(ScreenBuilder& b, rl::GameObject* root, rl::GameObject* controller, MenuController& m) {
  rl::GameObject* panel = b.Panel("tooSlowParent", root, /*active=*/false);
  Fade(panel, 0, 1, 0.2f, false);
  m.eventXUi.tooSlowParent = panel;
  rl::GameObject* back =
      b.Box("tooSlowBackground", panel, Anchor::Top, {0, 150}, {620, 250}, kCard, "rounded")->gameObject();
  Pop(back, 0.7f, 0.3f, false);
  m.eventXUi.tooSlowBackground = back;
  // A red layer of the card's size at a quarter of full opacity. It starts at 1.3 times the card
  // and shrinks onto it while fading in, and takes 0.6 s, twice as long as the card's own pop.
  rl::GameObject* effect =
      b.Box("tooSlowBackEffect", back, Anchor::Center, {0, 0}, {620, 250}, {1, 0.2f, 0.15f, 0.25f}, "rounded")
          ->gameObject();
  Pop(effect, 1.3f, 0.6f, false);
  Fade(effect, 0, 1, 0.6f, false);
  m.eventXUi.tooSlowBackEffect = effect;
  // A fully transparent box that serves only as a carrier: the fade and the slide act on it and
  // take the title inside along.
  rl::GameObject* text = b.Box("tooSlowText", back, Anchor::Top, {0, 12}, {600, 56}, {0, 0, 0, 0})->gameObject();
  Fade(text, 0, 1, 0.3f, false);
  Slide(text, {0, -10}, {0, 12}, 0.3f, false);
  m.eventXUi.tooSlowText = text;
  b.Text("tooSlowTitle", text, Anchor::Center, {0, 0}, {600, 56}, "TOO SLOW!", 50, kRed);

  rl::GameObject* driven =
      b.Box("tooSlowCapturedPivot", back, Anchor::Left, {30, -6}, {260, 100}, kRow, "rounded")->gameObject();
  Fade(driven, 0, 1, 0.3f, false);
  // The two speed boxes come from opposite sides: this one moves 70 to the right, from -40 to 30,
  // and the required one 70 to the left, from 40 to -30. On the 620 wide card they end at 30 to
  // 290 and 330 to 590, with a gap of 40 between them.
  Slide(driven, {-40, -6}, {30, -6}, 0.3f, false);
  m.eventXUi.tooSlowCapturedPivot = driven;
  b.Text("tooSlowCapturedCaption", driven, Anchor::Top, {0, 6}, {240, 26}, "YOUR SPEED", 18, Theme::kMuted);
  m.eventXUi.tooSlowCapturedSpeedLabel =
      b.Text("tooSlowCapturedSpeedLabel", driven, Anchor::Center, {0, 12}, {240, 60}, "0", 52, kRed);
  // The pop is on the number's own object, apart from the box's fade and slide, so the number can
  // be struck in after the box has arrived.
  Pop(m.eventXUi.tooSlowCapturedSpeedLabel->gameObject(), 1.4f, 0.4f, false);

  rl::GameObject* needed =
      b.Box("tooSlowRequiredPivot", back, Anchor::Right, {-30, -6}, {260, 100}, kRow, "rounded")->gameObject();
  Fade(needed, 0, 1, 0.4f, false);
  Slide(needed, {40, -6}, {-30, -6}, 0.4f, false);
  m.eventXUi.tooSlowRequiredPivot = needed;
  b.Text("tooSlowRequiredCaption", needed, Anchor::Top, {0, 6}, {240, 26}, "REQUIRED", 18, Theme::kMuted);
  m.eventXUi.tooSlowRequiredSpeedLabel =
      b.Text("tooSlowRequiredSpeedLabel", needed, Anchor::Center, {0, 12}, {240, 60}, "0", 52, kCash);

  // The offer: the camera asks 10 km/h less for good, for diamonds.
  rl::Button* lower = b.Button("lowerSpeedButtonObject", back, Anchor::Bottom, {-60, -14}, {360, 56}, "", controller,
                               "LowerSpeed", kGo);
  rl::GameObject* lo = lower->gameObject();
  // The whole button is stored, not just its labels, so the offer can be hidden while the close
  // button beside it stays. Its text is empty until the lowered speed is known.
  m.eventXUi.lowerSpeedButtonObject = lo;
  m.eventXUi.lowerRequiredSpeedLabel = b.Text("lowerRequiredSpeedLabel", lo, Anchor::Left, {14, 0}, {250, 44}, "", 24);
  b.Box("lowerSpeedDiamond", lo, Anchor::Right, {-50, 0}, {28, 28}, kDiamond, "diamond");
  m.eventXUi.lowerSpeedDiamondLabel =
      b.Text("lowerSpeedDiamondLabel", lo, Anchor::Right, {-12, 0}, {36, 40}, "1", 26, kDiamond);
  b.Button("tooSlowCloseButton", back, Anchor::BottomRight, {-16, -14}, {120, 56}, "OK", controller, "DisableTooSlow",
           kRow);
}

void BuildCapture(ScreenBuilder& b, rl::GameObject* overlay, rl::GameObject* controller, MenuController& m) {
  rl::GameObject* capture = b.Panel("speedCapturedParent", overlay, /*active=*/false);
  // From here on the screens hang from the overlay and keep the helpers' default of real time,
  // since they are shown over a still map, where game-time tweens would not move.
  Fade(capture, 0, 1, 0.3f);
  m.eventXUi.speedCapturedParent = capture;
  // A camera's frame: dark corners and a red recording dot over the still map.
  b.Box("speedCapturedFrameTop", capture, Anchor::Top, {0, 0}, {1280, 70}, {0, 0, 0, 0.55f});
  b.Box("speedCapturedFrameBottom", capture, Anchor::Bottom, {0, 0}, {1280, 70}, {0, 0, 0, 0.55f});
  // The dot is 30 high and starts at 20, so its middle is at 35, half of the 70 high frame bar.
  // The REC label, 34 high from 18, is centred on the same line.
  b.Box("speedCapturedRec", capture, Anchor::TopLeft, {40, 20}, {30, 30}, {1, 0.15f, 0.1f, 1}, "circle");
  b.Text("speedCapturedRecLabel", capture, Anchor::TopLeft, {80, 18}, {200, 34}, "REC", 28, Theme::kText)
      ->SetAlignment(rl::TextAlignment::Left);
  // Bottom left, beside the car in the middle of the picture.
  rl::GameObject* card =
      b.Box("speedCapturedCard", capture, Anchor::BottomLeft, {30, -90}, {440, 200}, kCard, "rounded")->gameObject();
  // Only the card pops. The continue button is a child of `capture`, so it fades in with the
  // screen but keeps its size and place.
  Pop(card, 0.8f, 0.35f);
  b.Text("speedCapturedTitle", card, Anchor::Top, {0, 10}, {420, 50}, "SPEED CAPTURED!", 40, Theme::kAccent);
  m.eventXUi.speedCapturedSpeedLabel =
      b.Text("speedCapturedSpeedLabel", card, Anchor::Left, {20, -6}, {200, 74}, "0", 66);
  // Stored so that the unit can follow the player's setting; "KPH" is just the starting text, and
  // the speed beside it has to be given in the same unit.
  m.eventXUi.speedCapturedUnitLabel =
      b.Text("speedCapturedUnitLabel", card, Anchor::Left, {220, 4}, {100, 40}, "KPH", 28, Theme::kMuted);
  b.Box("speedCapturedCashIcon", card, Anchor::BottomLeft, {30, -22}, {40, 40}, kCash, "cash");
  m.eventXUi.speedCamCapturedCashLabel =
      b.Text("speedCamCapturedCashLabel", card, Anchor::BottomLeft, {80, -14}, {240, 56}, "0", 48, kCash);
  // Aligned left so that the amount starts right beside the icon, which ends at 70, and longer
  // numbers grow away from it.
  m.eventXUi.speedCamCapturedCashLabel->SetAlignment(rl::TextAlignment::Left);
  b.Button("speedCapturedContinueButton", capture, Anchor::BottomRight, {-30, -100}, {220, 64}, "CONTINUE", controller,
           "DisableCapturedSpeed", Theme::kAccent);
}

// ---- League panel ----

void BuildLeaguePanel(ScreenBuilder& b, rl::GameObject* overlay, rl::GameObject* controller, MenuController& m) {
  // Only the league's name is filled in at run time; the title and the line about pay and boosts
  // are fixed. Fade and pop use real time, and the pop's card is not stored in the menu.
  rl::GameObject* panel = b.Panel("nextLevelParent", overlay, /*active=*/false);
  Fade(panel, 0, 1, 0.3f);
  m.eventXUi.nextLevelParent = panel;
  rl::GameObject* card =
      b.Box("nextLevelCard", panel, Anchor::Center, {0, -40}, {620, 300}, kCard, "rounded")->gameObject();
  Pop(card, 0.7f, 0.4f);
  b.Text("nextLevelTitle", card, Anchor::Top, {0, 20}, {580, 50}, "NEW LEAGUE!", 48, Theme::kAccent);
  m.eventXUi.nextLeagueLabel = b.Text("nextLeagueLabel", card, Anchor::Center, {0, -10}, {580, 70}, "", 60);
  b.Text("nextLevelInfo", card, Anchor::Center, {0, 50}, {580, 34}, "EVENTS PAY MORE AND BOOSTS LAST LONGER", 22,
         Theme::kMuted);
  b.Button("nextLevelCloseButton", card, Anchor::Bottom, {0, -20}, {260, 64}, "GREAT!", controller,
           "DisableNextLeagueParent", Theme::kAccent);
}
}  // namespace

// Call this once the HUD root, the overlay and the controller exist; it leaves each screen hidden
// and its widgets stored in `m`. Screens for driving go under `hudRoot` and disappear with it; the
// capture, league and flash screens go under `overlay` and do not. Buttons and the flash reach the
// controller by operation names given as strings, which the compiler does not check, so renaming
// an operation means changing its string here too.
void BuildEventXScreens(ScreenBuilder& b, rl::GameObject* hudRoot, rl::GameObject* overlay, rl::GameObject* controller,
                        MenuController& m) {
  BuildDriftDashboard(b, hudRoot, controller, m);
  BuildJumpXBanners(b, hudRoot, m);
  BuildFastEventInfo(b, hudRoot, m);
  BuildTooSlow(b, hudRoot, controller, m);
  BuildCapture(b, overlay, controller, m);
  BuildLeaguePanel(b, overlay, controller, m);
  BuildFlash(b, overlay, controller, m);
}

}  // namespace redline
