// car_limits.cpp — straight-line runs and a skidpad for one kit car.
#include "car_limits.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "kit_test_world.h"
#include "platform/physics/rigidbody.h"

namespace redline::racingkit::test {

namespace {
constexpr float kStep = 0.02f;

// Speeds and accelerations binned every 1 m/s, the mean of each bin.
std::vector<rl::Vec2> Binned(const std::vector<rl::Vec2>& samples) {
  std::map<int, std::pair<double, int>> bins;
  for (const rl::Vec2& s : samples) {
    auto& b = bins[int(std::floor(s.x))];
    b.first += s.y;
    b.second++;
  }
  std::vector<rl::Vec2> out;
  for (auto& [k, b] : bins) out.push_back({float(k) + 0.5f, float(b.first / b.second)});
  return out;
}
}  // namespace

CarLimits MeasuredCar::Limits(float topSpeedCap) const {
  CarLimits c;
  c.lateralGrip = lateralGrip;
  c.topSpeed = topSpeedCap > 0 ? std::min(topSpeed, topSpeedCap) : topSpeed;
  c.acceleration = TableFunction(acceleration);
  c.braking = TableFunction(braking);
  return c;
}

MeasuredCar MeasureCar(int carIndex) {
  MeasuredCar out;
  {
    KitWorld w;
    CarEngine* car = w.Car(carIndex);
    auto* in = car->gameObject()->GetComponent<HeldInput>();
    // Kept straight along +z as a driver would: steering against the drift and the yaw.
    in->each = [car](HeldInput& h) {
      const rl::Vec3 p = car->transform().position();
      const float yaw = rl::DeltaAngle(0, car->transform().eulerAngles().y);
      h.steer = std::clamp(-0.15f * p.x - 0.08f * yaw - 0.5f * car->body()->angularVelocity().y, -1.f, 1.f);
    };
    w.Run(1);
    std::vector<rl::Vec2> accel, brake;
    float last = 0;
    in->accel = 1;
    // Full throttle for a minute, speed read every physics step and differenced over 0.2 s.
    std::vector<float> v;
    for (int i = 0; i < 3000; ++i) {
      w.engine.Frame(kStep);
      v.push_back(car->body()->velocity().z);
    }
    for (size_t i = 10; i + 10 < v.size(); ++i) accel.push_back({v[i], (v[i + 10] - v[i - 10]) / (20 * kStep)});
    out.topSpeed = v.back();
    last = v.back();
    in->accel = -1;
    v.clear();
    while (last > 1 && v.size() < 3000) {
      w.engine.Frame(kStep);
      last = car->body()->velocity().z;
      v.push_back(last);
    }
    for (size_t i = 10; i + 10 < v.size(); ++i) brake.push_back({v[i], -(v[i + 10] - v[i - 10]) / (20 * kStep)});
    out.acceleration = Binned(accel);
    out.braking = Binned(brake);
  }
  // Skidpad: fixed steering, speed raised until the circle can hold no more; the best steady
  // sideways acceleration over a few steering angles.
  for (float steer : {0.06f, 0.1f, 0.15f, 0.2f, 0.3f}) {
    KitWorld w;
    CarEngine* car = w.Car(carIndex);
    auto* in = car->gameObject()->GetComponent<HeldInput>();
    float target = 8;
    in->each = [&](HeldInput& h) {
      h.steer = steer;
      const float speed = glm::length(car->body()->velocity());
      h.accel = std::clamp((target - speed) * 0.3f, -1.f, 1.f);
    };
    w.Run(1);
    for (int k = 0; k < 40; ++k) {
      target += 1.2f;
      w.Run(1.5f);
      double sum = 0;
      for (int i = 0; i < 50; ++i) {
        w.engine.Frame(kStep);
        sum += glm::length(car->body()->velocity()) * std::fabs(car->body()->angularVelocity().y) / 9.81;
      }
      out.lateralGrip = std::max(out.lateralGrip, float(sum / 50));
    }
  }
  return out;
}

}  // namespace redline::racingkit::test
