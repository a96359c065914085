// screens_settings.cpp — the settings overlay (distance unit, graphics level, steering type)
// and the look view's controls.
#include "garage/screens.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace redline::screens {

using rl::Anchor;

void BuildSettings(ScreenBuilder& b, rl::GameObject* parent, rl::GameObject* controller, MainGarageManager::Ui& ui) {
  rl::GameObject* settings = b.Panel("settingsParent", parent, /*active=*/false);
  AddFade(settings, 0.3f);
  ui.settingsParent = settings;
  b.Blocker("settingsShade", settings, {0, 0, 0, 0.35f});
  b.Box("settingsBox", settings, Anchor::Center, {0, 10}, {820, 420}, Theme::kPanel, "rounded");
  b.Text("settingsTitle", settings, Anchor::Center, {0, -160}, {600, 56}, "SETTINGS", 42);

  struct Row {
    const char* caption;
    float y;
    const char* names[3];
    const char* labels[3];
    const char* ops[3];
    rl::Ref<rl::Button>* fields[3];
  };
  const Row rows[] = {
      {"UNITS", -80, {"kmButton", "mileButton", nullptr}, {"KILOMETRES", "MILES", nullptr}, {"UseKM", "UseMile", nullptr},
       {&ui.kmButton, &ui.mileButton, nullptr}},
      {"GRAPHICS", 20, {"lowGraphicsButton", "mediumGraphicsButton", "highGraphicsButton"}, {"LOW", "MEDIUM", "HIGH"},
       {"LowGraphics", "MediumGraphics", "HighGraphics"},
       {&ui.lowGraphicsButton, &ui.mediumGraphicsButton, &ui.highGraphicsButton}},
      {"STEERING", 120, {"arrowsControllerButton", "steeringControllerButton", "tiltControllerButton"},
       {"ARROWS", "WHEEL", "TILT"}, {"ActivateArrowsController", "ActivateSteeringController", "ActivateTiltController"},
       {&ui.arrowsControllerButton, &ui.steeringControllerButton, &ui.tiltControllerButton}},
  };
  for (const Row& row : rows) {
    rl::Label* caption = b.Text(std::string(row.caption) + "Caption", settings, Anchor::Center, {-290, row.y},
                                {200, 40}, row.caption, 24, Theme::kMuted);
    caption->SetAlignment(rl::TextAlignment::Left);
    for (int i = 0; i < 3 && row.names[i]; ++i) {
      const float x = -130.f + 170.f * float(i);
      *row.fields[i] = b.Button(row.names[i], settings, Anchor::Center, {x + 80, row.y}, {156, 60}, row.labels[i],
                                controller, row.ops[i]);
    }
  }
  b.Text("settingsNote", settings, Anchor::Center, {0, 200}, {700, 30}, "Steering and graphics apply on the map too.",
         18, Theme::kMuted);
}

}  // namespace redline::screens
