// lap_limit.h — the fastest a car can go round a route: the speed it must keep under at every
// point, and the lap time of driving exactly at its limits.
//
// The car is taken as a point with a grip circle: it corners at up to `lateralGrip` g, so a
// bend of radius r is taken at no more than sqrt(lateralGrip × g × r); between bends it
// accelerates and brakes as hard as it can at that speed, less the share of grip the bend
// already uses (the grip circle: along = straight-line limit × sqrt(1 − (sideways / most)²)).
// The speed trace is the lowest of three envelopes: the corner speeds, braking backwards from
// every corner (what a driver must not exceed to make the corners ahead), and accelerating
// forwards out of them; on a closed loop the passes wrap round until they settle.
//
// The route is sampled every `spacing` route units along the curve it really draws
// (WaypointManager::GetRoutePosition), its bends measured from the circle through three
// neighbouring samples; times use the real metres between samples.
#pragma once
#include <functional>
#include <vector>

#include "platform/engine/math.h"

namespace redline::racingkit {

class WaypointManager;

struct CarLimits {
  float lateralGrip = 1;  // most sideways acceleration, g
  float topSpeed = 55;    // m/s
  // Most acceleration (m/s²) on a straight at full throttle, by speed (m/s).
  std::function<float(float)> acceleration = [](float) { return 5.f; };
  // Most deceleration (m/s²) on a straight at full brake, by speed (m/s).
  std::function<float(float)> braking = [](float) { return 8.f; };
};

struct RouteSamples {
  float spacing = 2;                // route units between samples
  float length = 0;                 // route units of the loop
  std::vector<rl::Vec3> positions;  // sample k at route distance k × spacing
  std::vector<float> curvature;     // 1 / bend radius (1/m) at each sample
  std::vector<float> step;          // metres from sample k to k + 1 (the last to the first)

  size_t size() const { return positions.size(); }
  // The sample at or just before a route distance (wrapped onto the loop).
  size_t IndexAt(float distance) const;
};

// Samples a route that is ready; empty otherwise.
RouteSamples SampleRoute(WaypointManager& route, float spacing = 2);

// The most speed (m/s) at each sample from which the car can still make every bend ahead:
// corner speeds and braking backwards from them, round the loop.
std::vector<float> BrakingEnvelope(const RouteSamples& route, const CarLimits& car);

// The speed (m/s) at each sample of a flying lap at the limit, and the lap's time (s).
double FlyingLapTime(const RouteSamples& route, const CarLimits& car, std::vector<float>* speeds = nullptr);

// Time (s) from standing at route distance `start` (may be negative: behind waypoint 0) to
// route distance `finish` (> start; may be more than a lap on), at the limit.
double StandingTime(const RouteSamples& route, const CarLimits& car, float start, float finish);

// A table of (speed, value) points read with straight lines between them and the end values
// beyond (for measured acceleration and braking curves).
std::function<float(float)> TableFunction(std::vector<rl::Vec2> points);

}  // namespace redline::racingkit
