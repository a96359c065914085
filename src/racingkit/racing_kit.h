// racing_kit.h — the AI racing kit in one include: what it is, and how the game takes it in.
//
// A self-contained set of components for a track race, sharing no state with the rest of the
// game; it stands only on the engine layer (platform/):
//   car_engine.h        CarEngine: the kit's car model on four wheel colliders
//   car_control.h       CarControl: keyboard, gamepad and touch into the car
//   touch_drive_button.h  the on-screen pedals and arrows
//   wheel_effects.h, skid_marks.h   tyre smoke, skid marks and skid sound
//   waypoint_manager.h  WaypointManager: the route through waypoints (route_point.h)
//   track_manager.h     TrackManager: a car's progress and its AI target point
//   ai_control.h        AiControl: the computer's driver
//   lap_limit.h, route_speed_profile.h   the fastest a car can go round a route
//   ui_manager.h        UiManager: start lights, display, laps, positions, cameras
//   race_classification.h   lap times and the finishing order
//   chase_cam.h, driver_cam.h, ariel_cam.h, static_cam.h, starting_grid_dolly_cam.h,
//   screen_cam.h        the kit's cameras
//   menu.h, main_menu.h, menu_pause.h, toggle.h, kit_event_system.h   the pause menu
//   race_scene.h        the race scene "RaceTrack" and its display (race_hud.h)
#pragma once
#include <functional>
#include <string>

#include "racingkit/race_scene.h"

namespace rl {
class Engine;
}

namespace redline::racingkit {

// How the kit opens another scene: the game's own way (through its loading scene).
using SceneOpener = std::function<void(const std::string& scene)>;

// Registers the kit's component types and the scene "RaceTrack" with an engine. `openScene`
// is how the kit leaves (to the garage, or the race again); without one it loads the scene
// directly. `dressing` is what the game makes of each race's field (race_scene.h).
void RegisterRacingKit(rl::Engine& engine, SceneOpener openScene = {}, RaceDressing dressing = {});

// Opens a scene as registered (see above).
void OpenScene(const std::string& scene);

}  // namespace redline::racingkit
