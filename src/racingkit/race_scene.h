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
#pragma once

namespace rl {
class Scene;
}

namespace redline::racingkit {

inline constexpr const char* kRaceSceneName = "RaceTrack";

void BuildRaceScene(rl::Scene& scene);

}  // namespace redline::racingkit
