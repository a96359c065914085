// hud.cpp — builds the driving interface of a map scene and wires it into MenuController:
//   the speedometer (rev needle on the upper arc, speed digits below it, gear, nitro gauge),
//   the on-screen controls (pedals, handbrake, nitro, arrows / steering wheel / tilt, manual
//   gear buttons), the view, headlight and pause buttons, the score popup with its praise text,
//   the cash bonus, the nitro refill, best-score, cash, diamond and map pop-ups, the message
//   panel, the wrong-way warning, the locked-area and shop panels, the first drive's hint of the
//   controls, the wallet bar and the fades.
// Sections: helpers; speedometer; controls; buttons; score pop-ups; panels; BuildMapScreens.
#include "gameplay/hud.h"

#include "controls/nos_button.h"
#include "controls/pedals.h"
#include "controls/steering.h"
#include "core/scene_loader_manager.h"
#include "core/screen_builder.h"
#include "gameplay/screens_events.h"
#include "gameplay/screens_ads.h"
#include "gameplay/controls_hint.h"
#include "gameplay/screens_pause.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/tween_rotation.h"
#include "platform/ui/tween_scale.h"

namespace redline {

namespace {
using rl::Anchor;

constexpr rl::Color kDark{0.05f, 0.06f, 0.09f, 0.72f};
// Zero alpha: used for boxes that only group, place or turn their children and should not be seen
// themselves.
constexpr rl::Color kClear{0, 0, 0, 0};
constexpr rl::Color kNitro{0.3f, 0.7f, 1, 1};
constexpr rl::Color kCash{0.45f, 1, 0.45f, 1};
constexpr rl::Color kDiamond{0.55f, 0.85f, 1, 1};

// ---- Helpers ----

// A round, translucent on-screen control with an icon.
template <class Control>
Control* ControlButton(ScreenBuilder& b, const std::string& name, rl::GameObject* parent, Anchor anchor,
                       rl::Vec2 offset, rl::Vec2 size, const std::string& icon, rl::Color tint) {
  // The button gets no controller and no operation, so a press runs nothing through the button
  // itself; the Control component added below handles the input. It is returned so the caller can
  // set its fields, as the arrow buttons do with left and right.
  rl::Button* button = b.Button(name, parent, anchor, offset, size, "", nullptr, "", {0.08f, 0.09f, 0.12f, 0.55f});
  rl::GameObject* o = button->gameObject();
  if (auto* face = o->GetComponent<rl::Sprite>()) face->SetSpriteName("circle");
  // The icon takes 62% of the button, so a 150-unit pedal carries a 93-unit icon.
  b.Box(name + "Icon", o, Anchor::Center, {0, 0}, size * 0.62f, tint, icon);
  return o->AddComponent<Control>();
}

// A small round HUD button with an icon or a short caption, running `operation`.
rl::Button* RoundButton(ScreenBuilder& b, const std::string& name, rl::GameObject* parent, Anchor anchor,
                        rl::Vec2 offset, float size, const std::string& icon, const std::string& caption,
                        rl::GameObject* controller, const std::string& operation) {
  rl::Button* button = b.Button(name, parent, anchor, offset, {size, size}, "", controller, operation, kDark);
  if (auto* face = button->gameObject()->GetComponent<rl::Sprite>()) face->SetSpriteName("circle");
  if (!icon.empty())
    b.Box(name + "Icon", button->gameObject(), Anchor::Center, {0, 0}, {size * 0.55f, size * 0.55f}, Theme::kText,
          icon);
  if (!caption.empty())
    b.Text(name + "Caption", button->gameObject(), Anchor::Center, {0, 0}, {size, size * 0.4f}, caption, size * 0.24f);
  return button;
}

// A group that scales about one corner of the screen (the GUI size setting scales these).
rl::GameObject* CornerGroup(ScreenBuilder& b, const std::string& name, rl::GameObject* parent, Anchor corner,
                            rl::Vec2 size) {
  // A box is used because it carries a sprite, whose pivot the caller then moves to the same
  // corner; that pivot is the point which stays in place when the group is scaled.
  return b.Box(name, parent, corner, {0, 0}, size, kClear)->gameObject();
}

// The tween is returned disabled, so building the HUD plays no animation. The caller fills in from
// and to, and the code that shows the pop-up has to start the tween.
template <class T>
T* AddTween(rl::GameObject* o, float duration, rl::Ease ease = rl::Ease::Linear) {
  auto* t = o->AddComponent<T>();
  t->duration = duration;
  t->ease = ease;
  t->SetEnabled(false);
  return t;
}

// A panel that fades from `from` to `to` over `seconds`, optionally running `onEnd`.
rl::GameObject* FadingPanel(ScreenBuilder& b, const std::string& name, rl::GameObject* parent, float from, float to,
                            float seconds, rl::GameObject* controller = nullptr, const std::string& onEnd = "") {
  // Panels come in two kinds. Pop-ups go from visible to 0 and name an operation that hides them
  // at the end; the locked-area, shop and wallet panels go from 0 to 1 without one, so they stay
  // up until other code hides them.
  rl::GameObject* o = b.Panel(name, parent, /*active=*/false);
  auto* fade = AddTween<rl::TweenAlpha>(o, seconds);
  fade->from = from;
  fade->to = to;
  // Both a controller and a name are needed; with either one absent the fade ends without running
  // anything.
  if (controller && !onEnd.empty()) fade->AddOnFinished(controller, onEnd);
  return o;
}

// A dark rounded plate behind a pop-up's text.
void Plate(ScreenBuilder& b, const std::string& name, rl::GameObject* parent, Anchor anchor, rl::Vec2 offset,
           rl::Vec2 size) {
  b.Box(name, parent, anchor, offset, size, {0.04f, 0.05f, 0.08f, 0.7f}, "rounded");
}

// ---- Speedometer ----

void BuildSpeedometer(ScreenBuilder& b, rl::GameObject* root, MenuController& m) {
  // The dial's centre is the needle's pivot: the needle sweeps only the upper arc (at most
  // 90 degrees either side of straight up), the digits sit below the centre, so the needle never
  // crosses them.
  rl::GameObject* dial =
      b.Box("speedometerParent", root, Anchor::Bottom, {0, -26}, {210, 210}, kDark, "circle")->gameObject();
  b.Box("speedRing", dial, Anchor::Center, {0, 0}, {210, 210}, {1.0f, 0.62f, 0.1f, 0.22f}, "ring");
  b.Box("speedFace", dial, Anchor::Center, {0, 0}, {176, 176}, {0.03f, 0.04f, 0.06f, 0.55f}, "circle");
  // Rev scale: ticks along the upper arc every 1000 rpm up to 9000 (rpm ÷ 160 degrees each).
  for (int k = 0; k <= 9; ++k) {
    rl::Sprite* base = b.Box("revTickBase" + std::to_string(k), dial, Anchor::Center, {0, 0}, {2, 2}, kClear);
    base->gameObject()->transform().SetLocalEulerAngles({0, 0, 28.125f - k * 6.25f});
    rl::Sprite* tick = b.Box("revTick" + std::to_string(k), base->gameObject(), Anchor::Center, {0, -88}, {3, 14},
                             k >= 7 ? rl::Color{1, 0.3f, 0.2f, 0.9f} : rl::Color{1, 1, 1, 0.6f});
    tick->SetPivot({0.5f, 1.0f});
  }
  // The needle's rest angle, turned by the controller to centre the car's rev range on the arc.
  rl::Sprite* rpmBase = b.Box("rpmBase", dial, Anchor::Center, {0, 0}, {2, 2}, kClear);
  rpmBase->gameObject()->transform().SetLocalEulerAngles({0, 0, 28.125f});
  rl::Sprite* needle =
      b.Box("rpmArrowGui", rpmBase->gameObject(), Anchor::Center, {0, 0}, {5, 84}, {1, 0.3f, 0.2f, 0.95f});
  needle->SetPivot({0.5f, 1.0f});
  m.hud.rpmArrowGui = needle;
  b.Box("rpmHub", dial, Anchor::Center, {0, 0}, {16, 16}, {1, 0.62f, 0.1f, 1}, "circle");

  m.hud.speedLabel = b.Text("speedLabel", dial, Anchor::Center, {0, 38}, {150, 52}, "0", 46);
  rl::Label* unit = b.Text("speedUnitLabel", dial, Anchor::Center, {0, 72}, {100, 22}, "KPH", 17, Theme::kMuted);
  m.hud.KMHLabels.emplace_back(unit);

  b.Box("gearBox", dial, Anchor::Right, {62, 20}, {52, 52}, kDark, "rounded");
  m.hud.gearLabel = b.Text("gearLabel", dial, Anchor::Right, {62, 16}, {52, 44}, "1", 32, Theme::kAccent);

  // Nitro gauge: one bar per 100 units of nitro, side by side under the dial.
  rl::GameObject* nos = b.Panel("nosParent", root);
  m.hud.nosParent = nos;
  const char* names[] = {"nosTankRate", "nosTankRateTwo", "nosTankRateThree"};
  rl::Ref<rl::Sprite>* fields[] = {&m.hud.nosTankRate, &m.hud.nosTankRateTwo, &m.hud.nosTankRateThree};
  // A segment is hidden through its parent, the segment's back.
  for (int i = 0; i < 3; ++i) {
    rl::Sprite* back = b.Box(std::string(names[i]) + "Back", nos, Anchor::Bottom, {-62.f + 62.f * i, -8}, {58, 10},
                             {0.1f, 0.1f, 0.14f, 0.85f}, "rounded");
    rl::Sprite* fill = b.Box(names[i], back->gameObject(), Anchor::Center, {0, 0}, {58, 10}, kNitro, "rounded");
    fill->SetFillAmount(0);
    *fields[i] = fill;
  }
  rl::Label* extra = b.Text("extraNosLabel", root, Anchor::Bottom, {150, -10}, {120, 30}, "+0", 24, kNitro);
  m.scoreUi.extraNosLabel = extra;
  extra->gameObject()->SetActive(false);
  auto* fade = AddTween<rl::TweenAlpha>(extra->gameObject(), 1.2f);
  fade->from = 1;
  fade->to = 0;
  fade->AddOnFinished(nullptr, "DisableExtraNosLabel");
  auto* rise = AddTween<rl::TweenPosition>(extra->gameObject(), 1.2f, rl::Ease::OutQuad);
  rise->from = {150, -10, 0};
  rise->to = {150, -50, 0};
}
}  // namespace

// ---- Controls ----

namespace {
void BuildControls(ScreenBuilder& b, rl::GameObject* root, rl::GameObject* controller, MenuController& m) {
  rl::GameObject* controls = b.Panel("allGamePlayButtons", root);
  m.hud.allGamePlayButtons = controls;

  // Right: pedals, handbrake and nitro, scaled about the bottom-right corner.
  rl::GameObject* right = CornerGroup(b, "rightControlsPivot", controls, Anchor::BottomRight, {460, 420});
  right->GetComponent<rl::Sprite>()->SetPivot({1, 1});
  m.hud.guiScalePivots.emplace_back(right);
  ControlButton<GasButton>(b, "gasButton", right, Anchor::BottomRight, {-40, -40}, {150, 150}, "pedal_gas",
                           {0.35f, 0.9f, 0.4f, 1});
  ControlButton<BrakeButton>(b, "brakeButton", right, Anchor::BottomRight, {-210, -40}, {130, 130}, "pedal_brake",
                             {1, 0.3f, 0.25f, 1});
  ControlButton<HandBrakeButton>(b, "handBrakeButton", right, Anchor::BottomRight, {-60, -210}, {110, 110}, "handbrake",
                                 {1, 0.8f, 0.2f, 1});
  rl::GameObject* nosPivot = b.Box("nosPivot", right, Anchor::BottomRight, {0, 0}, {460, 420}, kClear)->gameObject();
  nosPivot->GetComponent<rl::Sprite>()->SetPivot({1, 1});
  m.hud.nosPivot = nosPivot;
  NOSButton* nos = ControlButton<NOSButton>(b, "nosButton", nosPivot, Anchor::BottomRight, {-200, -200}, {100, 100},
                                            "nitro", kNitro);
  rl::GameObject* needsUpgrade =
      b.Box("nosNeedsUpgrade", nos->gameObject(), Anchor::Top, {0, -34}, {150, 30}, kDark, "rounded")->gameObject();
  b.Text("nosNeedsUpgradeLabel", needsUpgrade, Anchor::Center, {0, 0}, {146, 26}, "NEEDS UPGRADE", 15, kNitro);
  needsUpgrade->SetActive(false);
  nos->needsUpgradeMark = needsUpgrade;
  // Manual gears, above the pedals.
  rl::GameObject* gears = b.Panel("manualGearShiftingParent", right, /*active=*/false);
  m.hud.manualGearShiftingParent = gears;
  RoundButton(b, "gearUpButton", gears, Anchor::BottomRight, {-330, -250}, 74, "arrow_up", "", controller, "GearUp");
  RoundButton(b, "gearDownButton", gears, Anchor::BottomRight, {-330, -170}, 74, "arrow_down", "", controller,
              "GearDown");

  // Left: the three steering layouts, scaled about the bottom-left corner.
  rl::GameObject* left = CornerGroup(b, "leftControlsPivot", controls, Anchor::BottomLeft, {460, 420});
  left->GetComponent<rl::Sprite>()->SetPivot({0, 1});
  m.hud.guiScalePivots.emplace_back(left);
  rl::GameObject* arrows = b.Panel("arrowsControllerParent", left);
  m.hud.arrowsControllerParent = arrows;
  ControlButton<ArrowsControlButton>(b, "leftArrowButton", arrows, Anchor::BottomLeft, {40, -40}, {150, 150},
                                     "arrow_left", Theme::kText)
      ->left = true;
  ControlButton<ArrowsControlButton>(b, "rightArrowButton", arrows, Anchor::BottomLeft, {220, -40}, {150, 150},
                                     "arrow_right", Theme::kText)
      ->right = true;

  rl::GameObject* wheelParent = b.Panel("steeringControllerParent", left, /*active=*/false);
  m.hud.steeringControllerParent = wheelParent;
  rl::Button* wheelButton = b.Button("steeringWheelController", wheelParent, Anchor::BottomLeft, {40, -30}, {230, 230},
                                     "", nullptr, "", {0.08f, 0.09f, 0.12f, 0.35f});
  wheelButton->gameObject()->GetComponent<rl::Sprite>()->SetSpriteName("circle");
  rl::Sprite* rim = b.Box("steeringWheelRim", wheelButton->gameObject(), Anchor::Center, {0, 0}, {210, 210},
                          {0.92f, 0.94f, 1, 0.9f}, "steering_wheel");
  auto* wheel = wheelButton->gameObject()->AddComponent<SteeringWheel>();
  wheel->wheelRect = rim->gameObject();
  m.hud.steeringWheelController = wheelButton->gameObject();

  rl::GameObject* tilt = b.Panel("tiltControllerParent", left, /*active=*/false);
  tilt->AddComponent<AccelerometerInputSetter>();
  m.hud.tiltControllerParent = tilt;
}

// ---- Buttons along the top ----

void BuildTopButtons(ScreenBuilder& b, rl::GameObject* root, rl::GameObject* controller, MenuController& m) {
  RoundButton(b, "pauseButton", root, Anchor::TopLeft, {24, 20}, 72, "pause", "", controller, "PauseGame");
  RoundButton(b, "cameraButton", root, Anchor::TopLeft, {108, 20}, 72, "", "VIEW", controller, "ChangeCamera");
  rl::Button* lights =
      RoundButton(b, "headLightButton", root, Anchor::TopLeft, {192, 20}, 72, "", "", controller, "HeadLightsButton");
  m.hud.headLightButton = lights;
  m.hud.headlightsOnObject =
      b.Text("headlightsOnObject", lights->gameObject(), Anchor::Center, {0, 0}, {72, 28}, "LIGHT", 16, Theme::kAccent)
          ->gameObject();
  m.hud.headlightsOffObject =
      b.Text("headlightsOffObject", lights->gameObject(), Anchor::Center, {0, 0}, {72, 28}, "LIGHT", 16, Theme::kMuted)
          ->gameObject();
  m.eventUi.restartCarButton =
      RoundButton(b, "resetCarButton", root, Anchor::TopLeft, {276, 20}, 72, "", "RESET", controller, "ResetCar")
          ->gameObject();
  RoundButton(b, "repairCarButton", root, Anchor::TopLeft, {360, 20}, 72, "", "REPAIR", controller, "RepairCar");
}

// ---- Score pop-ups ----

void BuildScorePopups(ScreenBuilder& b, rl::GameObject* root, rl::GameObject* controller, MenuController& m) {
  // The score of the drift or jump in progress, top centre: it pops in and fades out.
  rl::GameObject* popup = FadingPanel(b, "scorePopupParent", root, 1, 0, 0.5f, controller, "DisableScorePopup");
  m.scoreUi.scorePopupParent = popup;
  auto* pop = AddTween<rl::TweenScale>(popup, 0.25f, rl::Ease::OutBack);
  pop->from = rl::Vec3(0.6f);
  pop->to = rl::Vec3(1);
  rl::GameObject* scale = b.Box("scorePopupParentScale", popup, Anchor::Top, {0, 70}, {520, 150}, kClear)->gameObject();
  m.scoreUi.scorePopupParentScale = scale;
  Plate(b, "scorePlate", scale, Anchor::Center, {0, 0}, {440, 128});
  m.scoreUi.scoreTypeLabel = b.Text("scoreTypeLabel", scale, Anchor::Top, {0, 16}, {500, 46}, "DRIFT", 40);
  m.scoreUi.scoreLabel = b.Text("scoreLabel", scale, Anchor::Bottom, {0, -14}, {500, 58}, "0 m", 52);
  rl::Label* mult = b.Text("driftMultiplierLabel", scale, Anchor::Right, {-30, 0}, {90, 40}, "x2", 32, Theme::kAccent);
  mult->gameObject()->SetActive(false);
  m.scoreUi.driftMultiplierLabel = mult;

  // The cash the running bonus would pay, under the score (clear of it also when a Jump-X
  // attempt enlarges it 1.4 times); it rises and fades when paid.
  rl::GameObject* bonus = b.Panel("cashBonusParent", root, /*active=*/false);
  m.scoreUi.cashBonusParent = bonus;
  rl::GameObject* pivot = b.Box("bonusCashPivot", bonus, Anchor::Top, {0, 0}, {260, 52}, kClear)->gameObject();
  m.scoreUi.bonusCashPivot = pivot;
  auto* rise = AddTween<rl::TweenPosition>(pivot, 1, rl::Ease::OutQuad);
  rise->from = {0, 0, 0};
  rise->to = {0, -60, 0};
  auto* fade = AddTween<rl::TweenAlpha>(pivot, 1);
  fade->from = 1;
  fade->to = 0;
  rl::GameObject* row =
      b.Box("bonusCashRow", pivot, Anchor::Top, {0, 270}, {260, 52}, {0.04f, 0.05f, 0.08f, 0.7f}, "rounded")
          ->gameObject();
  b.Box("bonusCashIcon", row, Anchor::Left, {16, 0}, {36, 36}, kCash, "cash");
  m.scoreUi.bonusCashLabel = b.Text("bonusCashLabel", row, Anchor::Center, {18, 0}, {190, 46}, "0", 36, kCash);

  // A new best score, centre, below the score popup and the cash bonus row (they end at 322).
  rl::GameObject* best = FadingPanel(b, "bestScoreParent", root, 1, 0, 2.5f, controller, "DisableBestScore");
  m.scoreUi.bestScoreParent = best;
  rl::Sprite* star =
      b.Box("bestScoreEffect", best, Anchor::Center, {0, 20}, {180, 180}, {1, 0.85f, 0.2f, 0.35f}, "star");
  m.scoreUi.bestScoreEffect = star->gameObject();
  auto* starFade = AddTween<rl::TweenAlpha>(star->gameObject(), 1.5f);
  starFade->from = 1;
  starFade->to = 0;
  auto* starGrow = AddTween<rl::TweenScale>(star->gameObject(), 1.5f, rl::Ease::OutCubic);
  starGrow->from = rl::Vec3(0.5f);
  starGrow->to = rl::Vec3(1.6f);
  m.scoreUi.bestScoreTextLabel =
      b.Text("bestScoreTextLabel", best, Anchor::Center, {0, 0}, {500, 48}, "BEST DRIFT!", 42, Theme::kAccent);
  m.scoreUi.bestScoreLabel = b.Text("bestScoreLabel", best, Anchor::Center, {0, 46}, {400, 44}, "0", 38);

  // A cash note picked up: +200 on the right, rising.
  rl::GameObject* cash = b.Panel("generalCashParent", root, /*active=*/false);
  m.scoreUi.generalCashParent = cash;
  rl::GameObject* cashPivot =
      b.Box("generalCashPivot", cash, Anchor::Right, {-40, -40}, {220, 60}, {0.04f, 0.05f, 0.08f, 0.7f}, "rounded")
          ->gameObject();
  m.scoreUi.generalCashPivot = cashPivot;
  b.Box("generalCashIcon", cashPivot, Anchor::Left, {14, 0}, {40, 40}, kCash, "cash");
  m.scoreUi.generalCashLabel =
      b.Text("generalCashLabel", cashPivot, Anchor::Center, {20, 0}, {150, 50}, "200", 38, kCash);
  auto* cashRise = AddTween<rl::TweenPosition>(cashPivot, 1.5f, rl::Ease::OutQuad);
  cashRise->from = {-40, -40, 0};
  cashRise->to = {-40, -120, 0};
  auto* cashFade = AddTween<rl::TweenAlpha>(cashPivot, 1.5f, rl::Ease::InQuad);
  cashFade->from = 1;
  cashFade->to = 0;
  cashFade->AddOnFinished(controller, "DisableGeneralCash");

  // A diamond picked up: a spinning diamond in a vortex, centre.
  rl::GameObject* diamond = b.Panel("diamondCollectParent", root, /*active=*/false);
  m.scoreUi.diamondCollectParent = diamond;
  rl::Sprite* vortex =
      b.Box("diamondVortex", diamond, Anchor::Center, {0, -40}, {260, 260}, {0.55f, 0.85f, 1, 0.4f}, "ring");
  m.scoreUi.diamondVortex = vortex->gameObject();
  auto* vFade = AddTween<rl::TweenAlpha>(vortex->gameObject(), 1.5f);
  vFade->from = 1;
  vFade->to = 0;
  auto* vGrow = AddTween<rl::TweenScale>(vortex->gameObject(), 1.5f, rl::Ease::OutCubic);
  vGrow->from = rl::Vec3(0.3f);
  vGrow->to = rl::Vec3(1.4f);
  auto* vTurn = AddTween<rl::TweenRotation>(vortex->gameObject(), 1.5f);
  vTurn->to = {0, 0, -180};
  rl::Sprite* gem = b.Box("diamondCollectPivot", diamond, Anchor::Center, {0, -40}, {110, 110}, kDiamond, "diamond");
  m.scoreUi.diamondCollectPivot = gem->gameObject();
  auto* gemTurn = AddTween<rl::TweenRotation>(gem->gameObject(), 1.6f, rl::Ease::OutCubic);
  gemTurn->to = {0, 0, 360};
  auto* gemFade = AddTween<rl::TweenAlpha>(gem->gameObject(), 1.6f, rl::Ease::InCubic);
  gemFade->from = 1;
  gemFade->to = 0;
  gemFade->AddOnFinished(controller, "DisableDiamond");

  // A map piece found.
  rl::GameObject* map = FadingPanel(b, "mapCollectedParent", root, 1, 0, 2.5f, controller, "DisableMapCollected");
  m.scoreUi.mapCollectedParent = map;
  rl::Sprite* mapBack =
      b.Box("mapCollectedBackground", map, Anchor::Center, {0, -60}, {420, 90}, {0.04f, 0.05f, 0.08f, 0.8f}, "rounded");
  m.scoreUi.mapCollectedBackground = mapBack->gameObject();
  auto* mapPop = AddTween<rl::TweenScale>(mapBack->gameObject(), 0.3f, rl::Ease::OutBack);
  mapPop->from = rl::Vec3(0.5f);
  mapPop->to = rl::Vec3(1);
  b.Text("mapCollectedText", mapBack->gameObject(), Anchor::Center, {0, 0}, {400, 60}, "MAP PIECE FOUND!", 34,
         Theme::kAccent);
}

// ---- Panels over the HUD ----

void BuildPanels(ScreenBuilder& b, rl::GameObject* root, rl::GameObject* controller, MenuController& m) {
  // The timed message, top centre under the score.
  rl::GameObject* msg = b.Panel("messageParent", root, /*active=*/false);
  m.hud.messageParent = msg;
  rl::GameObject* msgPivot =
      b.Box("messagePivot", msg, Anchor::Top, {0, 240}, {760, 60}, {0.04f, 0.05f, 0.08f, 0.75f}, "rounded")
          ->gameObject();
  m.hud.messagePivot = msgPivot;
  auto* slide = AddTween<rl::TweenPosition>(msgPivot, 0.3f, rl::Ease::OutCubic);
  slide->from = {0, 200, 0};
  slide->to = {0, 240, 0};
  rl::Label* text = b.Text("messageLabel", msgPivot, Anchor::Center, {0, 0}, {740, 50}, "", 26);
  m.hud.messageLabel = text;
  auto* textFade = AddTween<rl::TweenAlpha>(text->gameObject(), 3, rl::Ease::InCubic);
  textFade->from = 1;
  textFade->to = 0;
  textFade->AddOnFinished(controller, "DisableMessage");

  rl::GameObject* wrongWay = b.Panel("wrongWayParent", root, /*active=*/false);
  m.hud.wrongWayParent = wrongWay;
  Plate(b, "wrongWayPlate", wrongWay, Anchor::Center, {0, -120}, {420, 80});
  b.Text("wrongWayLabel", wrongWay, Anchor::Center, {0, -120}, {400, 70}, "WRONG WAY!", 48, {1, 0.25f, 0.2f, 1});

  rl::GameObject* locked = FadingPanel(b, "lockedMapParent", root, 0, 1, 0.3f);
  m.hud.lockedMapParent = locked;
  Plate(b, "lockedMapPlate", locked, Anchor::Center, {0, -60}, {720, 190});
  b.Box("lockedMapIcon", locked, Anchor::Center, {-310, -110}, {50, 50}, Theme::kAccent, "lock");
  m.hud.lockedMapTitle = b.Text("lockedMapTitle", locked, Anchor::Center, {0, -120}, {560, 50}, "", 38, Theme::kAccent);
  m.hud.lockedMapInfo = b.Text("lockedMapInfo", locked, Anchor::Center, {0, -40}, {680, 90}, "", 24);

  rl::GameObject* shop = FadingPanel(b, "shopEnterParent", root, 0, 1, 0.3f);
  m.hud.shopEnterParent = shop;
  rl::GameObject* shopPivot =
      b.Box("shopEnterPivot", shop, Anchor::Right, {-30, 0}, {380, 230}, {0.04f, 0.05f, 0.08f, 0.8f}, "rounded")
          ->gameObject();
  m.hud.shopEnterPivot = shopPivot;
  auto* shopSlide = AddTween<rl::TweenPosition>(shopPivot, 0.3f, rl::Ease::OutCubic);
  shopSlide->from = {360, 0, 0};
  shopSlide->to = {-30, 0, 0};
  m.hud.shopEnterTitle = b.Text("shopEnterTitle", shopPivot, Anchor::Top, {0, 16}, {360, 46}, "", 36, Theme::kAccent);
  m.hud.shopEnterDescriptionLabel =
      b.Text("shopEnterDescriptionLabel", shopPivot, Anchor::Center, {0, -6}, {340, 60}, "", 22);
  rl::Button* enter = b.Button("shopEnterButton", shopPivot, Anchor::Bottom, {0, -18}, {200, 56}, "ENTER", controller,
                               "EnterShop", Theme::kAccent);
  auto* opener = enter->gameObject()->AddComponent<SceneOpenerButton>();
  m.hud.shopEnterButtonOpener = opener;

  // Effects of the map's repair, double-score and tyre pick-ups: a short coloured flash.
  auto flash = [&](const std::string& name, rl::Color c) {
    rl::GameObject* o = FadingPanel(b, name, root, 0.6f, 0, 0.8f, controller, "DisableEffects");
    b.Box(name + "Tint", o, Anchor::Center, {0, 0}, {1280, 720}, c)->SetStretch(true);
    return o;
  };
  m.hud.repairedEffect = flash("repairedEffect", {0.3f, 1, 0.4f, 0.35f});
  m.hud.doubleScoreEffect = flash("doubleScoreEffect", {1, 0.85f, 0.2f, 0.35f});
  m.scoreUi.tireCollectedEffect = flash("tireCollectedEffect", {0.4f, 0.7f, 1, 0.35f});
  // The crashed warning, under the repair button: up while the car is badly damaged, until a
  // repair pick-up or the button mends it (menu_damage.cpp).
  rl::GameObject* crashed = FadingPanel(b, "crashedWarningParent", root, 0, 1, 0.3f);
  m.hud.crashedWarningParent = crashed;
  Plate(b, "crashedWarningPlate", crashed, Anchor::TopLeft, {300, 104}, {200, 58});
  b.Text("crashedWarningLabel", crashed, Anchor::TopLeft, {310, 108}, {180, 26}, "CAR DAMAGED!", 22,
         {1, 0.3f, 0.2f, 1});
  b.Text("crashedWarningHint", crashed, Anchor::TopLeft, {310, 134}, {180, 22}, "TAP REPAIR", 16, {1, 1, 1, 0.9f});

  // The no-gravity zone's violet tint: fades in to half, and out again, hiding itself at 0.
  rl::GameObject* gravity = b.Panel("gravityEffect", root, /*active=*/false);
  b.Box("gravityEffectTint", gravity, Anchor::Center, {0, 0}, {1280, 720}, {0.45f, 0.2f, 0.9f, 0.6f})->SetStretch(true);
  auto* gravityFade = AddTween<rl::TweenAlpha>(gravity, 0.8f);
  rl::Ref<rl::TweenAlpha> fadeRef(gravityFade);
  rl::Ref<rl::Component> menuRef(&m);
  gravityFade->onFinishedCallback = [fadeRef, menuRef] {
    if (auto* t = fadeRef.get(); t && t->to <= 0)
      if (auto* menu = static_cast<MenuController*>(menuRef.get())) menu->DisableGravityEffect();
  };
  m.hud.gravityEffect = gravity;
}

// The wallet bar, shown over menus.
// The first drive's hint of the controls, at the top centre until dismissed.
void BuildControlsHint(ScreenBuilder& b, rl::GameObject* root, MenuController& m) {
  rl::GameObject* holder = b.Panel("controlsHint", root);
  auto* hint = holder->AddComponent<ControlsHint>();
  // A running event's dashboards and banners, a drift's or jump's score, the crashed warning,
  // Jump-X's banners and the speed cameras' panels sit where the hint does.
  hint->covered = [&m] {
    auto shown = [](const rl::Ref<rl::GameObject>& o) { return o && o->activeInHierarchy(); };
    return m.run.phase != MenuController::EventPhase::None || shown(m.scoreUi.scorePopupParent) ||
           shown(m.hud.crashedWarningParent) || shown(m.eventXUi.tooSlowParent) ||
           shown(m.eventXUi.fastEventInfoParent) || shown(m.eventXUi.nextLevelParent) ||
           shown(m.eventXUi.jumpXStartedParent) || shown(m.eventXUi.jumpXFailedParent);
  };
  rl::GameObject* panel =
      b.Box("controlsHintParent", holder, Anchor::Top, {0, 104}, {860, 118}, kDark, "rounded")->gameObject();
  b.Text("controlsHintTitle", panel, Anchor::TopLeft, {24, 10}, {400, 28}, "HOW TO DRIVE", 22, Theme::kAccent)
      ->SetAlignment(rl::TextAlignment::Left);
  rl::Label* text = b.Text("controlsHintLabel", panel, Anchor::TopLeft, {24, 40}, {650, 68}, "", 20);
  text->SetAlignment(rl::TextAlignment::Left);
  rl::Button* ok =
      b.Button("controlsHintCloseButton", panel, Anchor::Right, {-20, 0}, {150, 56}, "GOT IT", nullptr, "");
  ok->SetOnClickCallback([hint] { hint->Dismiss(); });
  hint->panel = panel;
  hint->label = text;
}

void BuildTopBar(ScreenBuilder& b, rl::GameObject* overlay, MenuController& m) {
  rl::GameObject* bar = FadingPanel(b, "topBarParent", overlay, 0, 1, 0.25f);
  m.hud.topBarParent = bar;
  auto* fade = bar->GetComponent<rl::TweenAlpha>();
  fade->ignoreTimeScale = true;
  rl::GameObject* cash =
      b.Box("topBarCash", bar, Anchor::TopRight, {-250, 18}, {220, 54}, {0.04f, 0.05f, 0.08f, 0.8f}, "rounded")
          ->gameObject();
  b.Box("topBarCashIcon", cash, Anchor::Left, {12, 0}, {36, 36}, kCash, "cash");
  m.hud.cashLabel = b.Text("cashLabel", cash, Anchor::Center, {18, 0}, {160, 44}, "0", 30);
  rl::GameObject* gems =
      b.Box("topBarDiamond", bar, Anchor::TopRight, {-20, 18}, {210, 54}, {0.04f, 0.05f, 0.08f, 0.8f}, "rounded")
          ->gameObject();
  b.Box("topBarDiamondIcon", gems, Anchor::Left, {12, 0}, {36, 36}, kDiamond, "diamond");
  m.hud.diamondLabel = b.Text("diamondLabel", gems, Anchor::Center, {18, 0}, {150, 44}, "0", 30);
}
}  // namespace

void BuildMapScreens(rl::Scene& scene, rl::GameObject* controller, MenuController& m) {
  ScreenBuilder b(scene);
  rl::GameObject* root = b.Panel("gamePlayParent", nullptr);
  m.hud.gamePlayParent = root;
  BuildSpeedometer(b, root, m);
  BuildControls(b, root, controller, m);
  BuildTopButtons(b, root, controller, m);
  BuildScorePopups(b, root, controller, m);
  BuildPanels(b, root, controller, m);
  BuildControlsHint(b, root, m);

  // Above the HUD: the pause menu, the wallet bar and the fades.
  rl::GameObject* overlay = b.Panel("menuOverlayParent", nullptr);
  overlay->GetComponent<rl::Panel>()->SetDepth(10);
  BuildPauseScreens(b, overlay, controller, m);
  BuildEventScreens(b, root, overlay, controller, m);
  BuildTopBar(b, overlay, m);
  BuildAdScreens(b, root, overlay, controller, m);
  m.hud.faderpanel = b.Panel("faderpanel", overlay, /*active=*/false);
  m.hud.faderEvent = b.Fader("faderEvent", m.hud.faderpanel.get(), 1, 0, 1);
  m.hud.sceneLoadFade = b.Fader("sceneLoadFade", overlay, 0, 1, 0.3f);
  if (auto* t = m.hud.sceneLoadFade->GetComponent<rl::TweenAlpha>()) t->ignoreTimeScale = true;
}

// The controller must already be in a scene, since its scene is dereferenced at once. The sources
// become children of the controller and so share its lifetime.
void AddMapSounds(rl::GameObject& controller, MenuController& m) {
  rl::Scene& scene = *controller.scene();
  auto source = [&](const std::string& name) {
    auto* s = scene.CreateObject(name, &controller)->AddComponent<rl::AudioSource>();
    // Keeps a source silent until it is told to play. Music, clicks and effects have separate
    // sources, so stopping or changing one leaves the others playing.
    s->playOnAwake = false;
    return s;
  };
  m.sound.musicAudioSource = source("musicAudioSource");
  m.sound.clickAudioSource = source("clickAudioSource");
  m.sound.effectAudioSource = source("effectAudioSource");
  rl::Resources& r = scene.engine().resources();
  // The clips are only loaded and stored; no source gets one here, so the code that starts the
  // music has to assign musicClip itself.
  m.sound.musicClip = r.Load<rl::AudioClip>("Audios/Music/MapLoop");
  m.sound.tireBlowClip = r.Load<rl::AudioClip>("Audios/Tires/Blow");
}

}  // namespace redline
