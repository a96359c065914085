// race_scene.h — the race scene "RaceTrack": the circuit, four cars on the grid (car 0 the
// player's, the others driven by the computer), the race's cameras, its display and pause menu.
//
// Content (made by tools/make_circuit.py):
//   RaceTrack/Circuit     the circuit: ground, road, barriers, the route "Route" (waypoints and
//                         speed profile), grid slots "GridSlot1".."GridSlot4", the start lights
//                         "StartLights/StartLight1".."3" and their housing, camera spots
//   RaceTrack/Cars/Car0..Car3   the four cars
//   RaceTrack/PauseMenu   the pause menu
// The player starts from the last slot. Every computer driver, and the player's car's own one
// (switched off until AiDrivesPlayerCar), aims at a target its tracker walks along the route.
//
// The kit races its own four cars as its content makes them. A game that has cars of its own
// dresses the field once the scene stands (SetRaceDressing): it may change each car's look and
// its engine, grip and driver before the first frame, and add to the display.
#pragma once
#include <array>
#include <functional>

namespace rl {
class GameObject;
class Scene;
}  // namespace rl

namespace redline::racingkit {

class CarEngine;
class RaceClassification;
class UiManager;
class WaypointManager;

inline constexpr const char* kRaceSceneName = "RaceTrack";

// The race as built, before its first frame: what a dressing works on.
struct RaceField {
  rl::Scene& scene;
  std::array<CarEngine*, 4> cars{};  // car 0 the player's; null where a car could not be made
  UiManager* race = nullptr;
  RaceClassification* results = nullptr;
  WaypointManager* route = nullptr;
  rl::GameObject* manager = nullptr;  // the object that holds the race frame
};

using RaceDressing = std::function<void(RaceField&)>;

// What every race built from now on is dressed with (none: the kit's own field).
void SetRaceDressing(RaceDressing dressing);

void BuildRaceScene(rl::Scene& scene);

}  // namespace redline::racingkit
