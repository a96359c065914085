// race_car_tuning.h — a game car's performance as the racing kit's engine and grip: how the
// car's top speed, torque, handling and nitro (core/performance.cpp, at its upgrade levels)
// become the kit car's torque curve, top speed, drag and tyre grip, and the computer driver's
// cornering for that grip.
//
// The kit's car (tools/make_circuit.py) is tuned as a car of 410 torque, 205 km/h and 0.36
// handling on the performance model's scale; a game car is that car scaled:
//   torque  sqrt(torque / 410) × (1 + 0.3 × extra nitro share), 0.6..1.8 (a fully upgraded car
//           has several times its stock torque; the root keeps the kit car drivable)
//   speed   top speed / 205, 0.7..1.3: the kit's top speed, and its drag set so that the
//           power at hand runs out at that speed (drag × torque / speed³)
//   grip    1 + 0.45 × (handling − 0.36), 0.85..1.25: every friction curve's grip values, the
//           brakes, the steering lock (the player's lock shrinks with speed, and a corner at
//           the grip limit needs more steer the more grip there is), and a centre of mass
//           lower by the square of the grip (so that more grip corners harder, not rolls over)
// The bounds are where the kit car still races cleanly under the computer's driving at every
// league (tests/scenarios/race_own_car_prize.txt, BENCHMARKS.md).
// A driver counts on the car's cornering grip times its skill (1 for the best, less for the
// slower leagues' drivers), and on braking as the kit's driver does times the skill, through a
// speed profile of its own on the route.
#pragma once
#include "core/the_manager.h"

namespace redline {

class StockCarProperties;

namespace racingkit {
class AiControl;
class CarEngine;
class WaypointManager;
}  // namespace racingkit

struct KitTuning {
  float torqueScale = 1;
  float topSpeedScale = 1;
  float gripScale = 1;
};

// From the performance working values after stock values and upgrades (engineTorqueToSet,
// maxSpeedToSet, steerHelperToSet, extraNosToSet).
KitTuning KitTuningFor(const TheManager::PerformanceValues& values);

// Any car's performance working values: its template's stock values plus the levels' effects.
TheManager::PerformanceValues PerformanceOf(const StockCarProperties& stock, const TheManager::UpgradeLevels& levels);

// The current car's, from its template and stored levels; false without a template.
bool CurrentCarPerformance(TheManager::PerformanceValues& out);

// Sets a kit car's engine and grip (before its first frame).
void ApplyKitTuning(racingkit::CarEngine& car, const KitTuning& tuning);

// Gives a driver its own speed profile on the route for its car's grip and its skill (0..1).
void FitDriver(racingkit::AiControl& driver, racingkit::WaypointManager& route, const KitTuning& tuning, float skill);

}  // namespace redline
