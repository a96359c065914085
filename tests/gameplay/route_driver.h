// route_driver.h — a steady test driver for the map tests: it follows a route of waypoints over the
// roads, steering by pure pursuit and braking for each corner, through the script's drive inputs.
// The balance test drives every timed course with it; the Drift-X test drives its courses.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "controls/drive_inputs.h"
#include "platform/engine/transform.h"

namespace redline::test {

// A steady driver: steers at the next waypoint (turning in towards the one after it as it gets near),
// brakes early enough to make the corner at the waypoint at a speed that suits its angle.
class RouteDriver {
 public:
  RouteDriver(std::vector<rl::Vec3> route, const rl::Vec3& start)
      : route_(std::move(route)), start_(start.x, start.z) {}

  size_t next() const { return next_; }
  bool done() const { return next_ >= route_.size(); }

  // One frame: reads the car, passes waypoints it reached, sets the inputs.
  void Drive(const rl::Transform& car, float speedMs) {
    const rl::Vec2 p(car.position().x, car.position().z);
    while (!done() && glm::distance(p, Flat(next_)) < kReach) ++next_;
    if (done()) {
      Inputs(0, 1, 0);
      return;
    }
    const rl::Vec2 target = Flat(next_);
    const float distance = glm::distance(p, target);
    // Pure pursuit: aim a speed-dependent distance ahead along the route from where the car is.
    const rl::Vec2 from = next_ > 0 ? Flat(next_ - 1) : start_;
    rl::Vec2 seg = target - from;
    const float segLength = std::max(glm::length(seg), 0.01f);
    seg /= segLength;
    float along = std::clamp(glm::dot(p - from, seg), 0.f, segLength);
    float ahead = std::max(7.f, 0.7f * speedMs);
    rl::Vec2 aim = from + seg * along;
    size_t i = next_;
    rl::Vec2 cursor = aim;
    while (ahead > 0 && i == next_) {  // never past the waypoint it must reach
      const rl::Vec2 to = Flat(i);
      const float d = glm::distance(cursor, to);
      if (d >= ahead) {
        cursor += (to - cursor) / std::max(d, 0.01f) * ahead;
        ahead = 0;
      } else {
        ahead -= d;
        cursor = to;
        ++i;
      }
    }
    aim = cursor;
    const rl::Vec3 f = car.forward();
    const rl::Vec2 forward = glm::normalize(rl::Vec2(f.x, f.z));
    const rl::Vec2 to = glm::normalize(aim - p);
    // Positive: the aim is to the car's right (x right, z ahead).
    const float across = forward.y * to.x - forward.x * to.y;
    const float bearing = std::atan2(across, glm::dot(forward, to)) * 57.2958f;
    const float steer = std::clamp(bearing / 20.f, -1.f, 1.f);
    // The corner at the waypoint and the speed for it, then how fast it may go now to get there.
    float corner = kTopSpeed;
    if (next_ + 1 < route_.size()) {
      const rl::Vec2 a = glm::normalize(target - from);
      const rl::Vec2 b = glm::normalize(Flat(next_ + 1) - target);
      const float angle = std::acos(std::clamp(glm::dot(a, b), -1.f, 1.f)) * 57.2958f;
      corner = std::max(8.f, kTopSpeed * (1 - angle / 110.f));
    }
    float wanted = std::sqrt(corner * corner + 2 * kBraking * std::max(0.f, distance - kReach));
    wanted = std::min(wanted, kTopSpeed);
    if (std::fabs(bearing) > 35) wanted = std::min(wanted, 6.f);  // well off line: slow to turn
    if (speedMs < wanted - 0.5f) Inputs(1, 0, steer);
    else if (speedMs > wanted + 1.5f) Inputs(0, 1, steer);
    else Inputs(0.3f, 0, steer);
  }

  static void Inputs(float gas, float brake, float steer) {
    DriveInputs::SetScript(DriveInput::Gas, gas);
    DriveInputs::SetScript(DriveInput::Brake, brake);
    DriveInputs::SetScript(DriveInput::Steer, steer);
  }

 private:
  static constexpr float kReach = 6.5f;     // m: inside the 14 m wide checkpoint trigger
  static constexpr float kTopSpeed = 34.f;  // m/s
  static constexpr float kBraking = 5.5f;   // m/s², a braking the car makes without locking up

  rl::Vec2 Flat(size_t i) const { return {route_[i].x, route_[i].z}; }

  std::vector<rl::Vec3> route_;
  rl::Vec2 start_;
  size_t next_ = 0;
};

}  // namespace redline::test
