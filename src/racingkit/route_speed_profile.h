// route_speed_profile.h — how fast a computer driver may go at each point of its route: the
// corner speeds for its grip and the braking back from them (lap_limit.h), worked out once.
//
// Put it on the route's object. The driver (AiControl with the RouteSpeed brake condition)
// reads SpeedAt a moment ahead of its progress. `lateralGrip` and `braking` are what the
// driver counts on, a little under what the car can do, which is its margin.
#pragma once
#include <vector>

#include "platform/engine/component.h"
#include "racingkit/lap_limit.h"

namespace redline::racingkit {

class RouteSpeedProfile : public rl::Component {
 public:
  float lateralGrip = 1.2f;  // g the driver corners at
  float braking = 8;         // m/s² the driver brakes at
  float topSpeed = 80;       // m/s (the car's own top speed caps it too)
  float spacing = 2;         // route units between samples

  // The most speed (m/s) at a route distance (wrapped onto the loop); topSpeed on a route that
  // cannot be looked up.
  float SpeedAt(float distance);
  // Works the profile out again (after the route or the fields changed).
  void Rebuild();
  const RouteSamples& samples() const { return samples_; }
  const std::vector<float>& speeds() const { return speeds_; }

  // Fields: "lateralGrip", "braking", "topSpeed", "spacing".
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 private:
  RouteSamples samples_;
  std::vector<float> speeds_;
  bool built_ = false;
};

}  // namespace redline::racingkit
