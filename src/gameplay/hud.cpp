#include "gameplay/hud.h"

#include "controls/nos_button.h"
#include "controls/pedals.h"
#include "controls/steering.h"
#include "core/screen_builder.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace redline {

namespace {
using rl::Anchor;

// A round, translucent on-screen control with an icon.
template <class Control>
Control* ControlButton(ScreenBuilder& b, const std::string& name, rl::GameObject* parent, Anchor anchor,
                       rl::Vec2 offset, rl::Vec2 size, const std::string& icon, rl::Color tint) {
  rl::Button* button = b.Button(name, parent, anchor, offset, size, "", nullptr, "", {0.08f, 0.09f, 0.12f, 0.55f});
  rl::GameObject* o = button->gameObject();
  if (auto* face = o->GetComponent<rl::Sprite>()) face->SetSpriteName("circle");
  b.Box(name + "Icon", o, Anchor::Center, {0, 0}, size * 0.62f, tint, icon);
  return o->AddComponent<Control>();
}
}  // namespace

void BuildDrivingHud(rl::Scene& scene, rl::GameObject* controller, MenuController::Hud& hud) {
  ScreenBuilder b(scene);
  rl::GameObject* root = b.Panel("gamePlayParent", nullptr);
  hud.gamePlayParent = root;

  // Speedometer, bottom centre: a dark dial with a thin accent ring, the rev needle, the speed,
  // its unit, the gear beside it and the nitro gauge under it.
  rl::GameObject* dial = b.Panel("speedometerParent", root);
  b.Box("speedDial", dial, Anchor::Bottom, {0, -30}, {190, 190}, {0.05f, 0.06f, 0.09f, 0.72f}, "circle");
  b.Box("speedRing", dial, Anchor::Bottom, {0, -30}, {190, 190}, {1.0f, 0.62f, 0.1f, 0.45f}, "ring");
  rl::Sprite* needle = b.Box("revNeedle", dial, Anchor::Bottom, {0, -125}, {5, 80}, {1, 0.3f, 0.2f, 0.9f}, "white");
  needle->SetPivot({0.5f, 1.0f});
  hud.revNeedle = needle;
  hud.speedLabel = b.Text("speedLabel", dial, Anchor::Bottom, {0, -98}, {150, 56}, "0", 50);
  hud.speedUnitLabel = b.Text("speedUnitLabel", dial, Anchor::Bottom, {0, -72}, {100, 24}, "KPH", 18, Theme::kMuted);
  b.Box("gearBox", dial, Anchor::Bottom, {128, -60}, {52, 52}, {0.05f, 0.06f, 0.09f, 0.72f}, "rounded");
  hud.gearLabel = b.Text("gearLabel", dial, Anchor::Bottom, {128, -64}, {52, 44}, "N", 32, Theme::kAccent);
  // The nitro gauge: one segment per 100 units of the tank, each filling as its 100 do.
  rl::GameObject* nos = b.Panel("nosParent", dial);
  hud.nosParent = nos;
  const char* const segments[3] = {"nosTankRate", "nosTankRateTwo", "nosTankRateThree"};
  for (int i = 0; i < 3; ++i) {
    rl::Sprite* back = b.Box(std::string(segments[i]) + "Back", nos, Anchor::Bottom, {-58.f + 58.f * float(i), -12},
                             {54, 10}, {0.1f, 0.1f, 0.14f, 0.8f}, "rounded");
    rl::Sprite* fill = b.Box(segments[i], back->gameObject(), Anchor::Center, {0, 0}, {54, 10}, {0.3f, 0.7f, 1, 1},
                             "rounded");
    hud.nosTanks[size_t(i)] = fill;
  }

  // Pedals, nitro and handbrake on the right; steering arrows on the left.
  rl::GameObject* controls = b.Panel("allGamePlayButtons", root);
  ControlButton<GasButton>(b, "gasButton", controls, Anchor::BottomRight, {-40, -40}, {150, 150}, "pedal_gas",
                           {0.35f, 0.9f, 0.4f, 1});
  ControlButton<BrakeButton>(b, "brakeButton", controls, Anchor::BottomRight, {-210, -40}, {130, 130}, "pedal_brake",
                             {1, 0.3f, 0.25f, 1});
  ControlButton<HandBrakeButton>(b, "handBrakeButton", controls, Anchor::BottomRight, {-60, -210}, {110, 110},
                                 "handbrake", {1, 0.8f, 0.2f, 1});
  ControlButton<NOSButton>(b, "nosButton", controls, Anchor::BottomRight, {-200, -200}, {100, 100}, "nitro",
                           {0.35f, 0.75f, 1, 1});
  rl::GameObject* arrows = b.Panel("arrowsControllerParent", controls);
  ControlButton<ArrowsControlButton>(b, "leftArrowButton", arrows, Anchor::BottomLeft, {40, -40}, {150, 150},
                                     "arrow_left", Theme::kText)
      ->left = true;
  ControlButton<ArrowsControlButton>(b, "rightArrowButton", arrows, Anchor::BottomLeft, {220, -40}, {150, 150},
                                     "arrow_right", Theme::kText)
      ->right = true;

  // Back to the garage, top left.
  b.Button("garageButton", root, Anchor::TopLeft, {24, 20}, {180, 56}, "GARAGE", controller, "BackToGarageButton");

  // Fades above everything.
  hud.faderpanel = b.Panel("faderpanel", root, /*active=*/false);
  hud.sceneLoadFade = b.Fader("sceneLoadFade", root, 0, 1, 0.3f);
}

}  // namespace redline
