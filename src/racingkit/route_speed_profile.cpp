// route_speed_profile.cpp — the speed envelope of a route for a computer driver.
#include "racingkit/route_speed_profile.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/field_reader.h"
#include "racingkit/waypoint_manager.h"

namespace redline::racingkit {

// Works out a speed for each sample along the route, and SpeedAt interpolates between them. The
// work is done at the first lookup and kept; Load drops it so that new fields count. The built
// flag is set even when the route is missing or not ready, so lookups then give topSpeed until
// Rebuild is called again.
void RouteSpeedProfile::Rebuild() {
  built_ = true;
  samples_ = {};
  speeds_.clear();
  auto* route = gameObject()->GetComponent<WaypointManager>();
  if (!route || !route->ready()) return;
  samples_ = SampleRoute(*route, spacing);
  CarLimits car;
  car.lateralGrip = lateralGrip;
  car.topSpeed = topSpeed;
  const float b = braking;
  car.braking = [b](float) { return b; };
  speeds_ = BrakingEnvelope(samples_, car);
}

float RouteSpeedProfile::SpeedAt(float distance) {
  if (!built_) Rebuild();
  const size_t n = speeds_.size();
  if (n == 0) return topSpeed;
  const float length = samples_.length;
  // floor also wraps negative distances: on a route 100 long, -10 becomes 90.
  const float wrapped = distance - std::floor(distance / length) * length;
  const float x = wrapped / samples_.spacing;
  // The cap keeps rounding at the loop's end inside the array. With samples 2 apart, distance 5
  // gives x = 2.5, halfway between samples 2 and 3; the last sample blends into the first.
  const size_t k = std::min(size_t(x), n - 1);
  const float t = x - float(k);
  return speeds_[k] + (speeds_[(k + 1) % n] - speeds_[k]) * t;
}

void RouteSpeedProfile::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader r(data, context, *gameObject());
  r.Float("lateralGrip", lateralGrip);
  r.Float("braking", braking);
  r.Float("topSpeed", topSpeed);
  r.Float("spacing", spacing);
  built_ = false;
}

}  // namespace redline::racingkit
