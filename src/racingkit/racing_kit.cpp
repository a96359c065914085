// racing_kit.cpp — registration of the kit's components and its scene.
#include "racingkit/racing_kit.h"

#include "platform/engine/engine.h"
#include "platform/engine/templates.h"
#include "racingkit/ai_control.h"
#include "racingkit/ariel_cam.h"
#include "racingkit/car_control.h"
#include "racingkit/car_engine.h"
#include "racingkit/chase_cam.h"
#include "racingkit/driver_cam.h"
#include "racingkit/kit_event_system.h"
#include "racingkit/main_menu.h"
#include "racingkit/menu.h"
#include "racingkit/menu_pause.h"
#include "racingkit/race_classification.h"
#include "racingkit/race_scene.h"
#include "racingkit/route_speed_profile.h"
#include "racingkit/screen_cam.h"
#include "racingkit/skid_marks.h"
#include "racingkit/starting_grid_dolly_cam.h"
#include "racingkit/static_cam.h"
#include "racingkit/toggle.h"
#include "racingkit/touch_drive_button.h"
#include "racingkit/track_manager.h"
#include "racingkit/ui_manager.h"
#include "racingkit/waypoint_manager.h"
#include "racingkit/wheel_effects.h"

namespace redline::racingkit {

namespace {
// Ties the kit to an engine: registration keeps the game's scene opener and dressing, enters the
// component types under their names and adds the race scene, and OpenScene later goes through the
// kept opener. The opener is a function-local static, built on first use and shared by the whole
// process, so a second registration replaces the first one's. Until one is set, OpenScene turns to
// the current engine.
SceneOpener& Opener() {
  static SceneOpener opener;
  return opener;
}
}  // namespace

void RegisterRacingKit(rl::Engine& engine, SceneOpener openScene, RaceDressing dressing) {
  // Both arguments replace what was kept before, so a call with the defaults clears an earlier
  // opener and dressing.
  Opener() = std::move(openScene);
  SetRaceDressing(std::move(dressing));
  auto& reg = rl::ComponentRegistry::Get();
  reg.Register<CarEngine>("CarEngine");
  reg.Register<CarControl>("CarControl");
  reg.Register<WheelEffects>("WheelEffects");
  reg.Register<SkidMarks>("SkidMarks");
  reg.Register<WaypointManager>("WaypointManager");
  reg.Register<RouteSpeedProfile>("RouteSpeedProfile");
  reg.Register<TrackManager>("TrackManager");
  reg.Register<AiControl>("AiControl");
  reg.Register<Toggle>("Toggle");
  reg.Register<MenuPause>("MenuPause");
  reg.Register<MainMenu>("MainMenu");
  reg.Register<Menu>("Menu");
  reg.Register<KitEventSystem>("KitEventSystem");
  reg.Register<StandaloneInputModule>("StandaloneInputModule");
  engine.RegisterScene(kRaceSceneName, &BuildRaceScene);
}

void OpenScene(const std::string& scene) {
  // With neither an opener nor a current engine the request is dropped without a message.
  if (Opener()) {
    Opener()(scene);
  } else if (rl::Engine* e = rl::Engine::Current()) {
    e->LoadScene(scene);
  }
}

}  // namespace redline::racingkit
