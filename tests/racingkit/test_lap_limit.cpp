// test_lap_limit.cpp — the limit lap's physics on routes whose answer is known.
#include <gtest/gtest.h>

#include <cmath>

#include "kit_test_world.h"
#include "racingkit/lap_limit.h"
#include "racingkit/waypoint_manager.h"

namespace redline::racingkit::test {
namespace {

// A circular route of radius r through n waypoints.
WaypointManager* Circle(KitWorld& w, float r, int n) {
  rl::GameObject* o = w.scene().CreateObject("Route");
  for (int i = 0; i < n; ++i) {
    const float a = 2 * float(M_PI) * float(i) / float(n);
    w.scene().CreateObject("W" + std::to_string(i), o)->transform().SetPosition({r * std::sin(a), 0, r * std::cos(a)});
  }
  return o->AddComponent<WaypointManager>();
}

TEST(LapLimit, RoundACircleAtTheGripSpeed) {
  KitWorld w;
  WaypointManager* route = Circle(w, 50, 64);
  const RouteSamples s = SampleRoute(*route, 2);
  for (float k : s.curvature) EXPECT_NEAR(k, 1.f / 50.f, 0.0015f);
  CarLimits car;
  car.lateralGrip = 1.5f;
  car.topSpeed = 100;
  const float v = std::sqrt(1.5f * 9.81f * 50.f);
  std::vector<float> speeds;
  const double lap = FlyingLapTime(s, car, &speeds);
  for (float sp : speeds) EXPECT_NEAR(sp, v, v * 0.03f);
  EXPECT_NEAR(lap, 2 * M_PI * 50 / v, 2 * M_PI * 50 / v * 0.03);
  // The top speed caps it.
  car.topSpeed = 10;
  EXPECT_NEAR(FlyingLapTime(s, car), 2 * M_PI * 50 / 10, 1.0);
}

TEST(LapLimit, StandingStartAcceleratesAtTheCarsRate) {
  KitWorld w;
  WaypointManager* route = Circle(w, 2000, 400);  // as good as straight
  const RouteSamples s = SampleRoute(*route, 2);
  CarLimits car;
  car.lateralGrip = 2;
  car.topSpeed = 200;
  car.acceleration = [](float) { return 4.f; };
  // 200 m from rest at 4 m/s²: sqrt(2 × 200 / 4) = 10 s.
  EXPECT_NEAR(StandingTime(s, car, -100, 100), 10.0, 0.1);
  // Slower where the acceleration falls away with speed.
  car.acceleration = TableFunction({{0, 4}, {20, 1}});
  EXPECT_GT(StandingTime(s, car, -100, 100), 10.5);
}

TEST(LapLimit, BrakingEnvelopeRisesAwayFromABend) {
  KitWorld w;
  // A long thin loop: two straights joined by tight ends.
  rl::GameObject* o = w.scene().CreateObject("Route");
  int k = 0;
  for (int i = 0; i <= 20; ++i)
    w.scene().CreateObject("W" + std::to_string(k++), o)->transform().SetPosition({0, 0, 15.f * float(i)});
  for (int i = 1; i < 8; ++i) {
    const float a = float(M_PI) * float(i) / 8;
    w.scene()
        .CreateObject("W" + std::to_string(k++), o)
        ->transform()
        .SetPosition({20 - 20 * std::cos(a), 0, 300 + 20 * std::sin(a)});
  }
  for (int i = 20; i >= 0; --i)
    w.scene().CreateObject("W" + std::to_string(k++), o)->transform().SetPosition({40, 0, 15.f * float(i)});
  for (int i = 1; i < 8; ++i) {
    const float a = float(M_PI) * float(i) / 8;
    w.scene()
        .CreateObject("W" + std::to_string(k++), o)
        ->transform()
        .SetPosition({20 + 20 * std::cos(a), 0, -20 * std::sin(a)});
  }
  auto* route = o->AddComponent<WaypointManager>();
  const RouteSamples s = SampleRoute(*route, 2);
  CarLimits car;
  car.lateralGrip = 1;
  car.topSpeed = 60;
  car.braking = [](float) { return 8.f; };
  const std::vector<float> env = BrakingEnvelope(s, car);
  // Slow in the ends, fast in the middle of the straights, and never faster than braking allows.
  const size_t mid = s.IndexAt(150), end = s.IndexAt(300 + 31);
  EXPECT_GT(env[mid], 40.f);
  EXPECT_LT(env[end], 16.f);
  for (size_t i = 0; i < env.size(); ++i) {
    const size_t j = (i + 1) % env.size();
    EXPECT_LE(env[i] * env[i], env[j] * env[j] + 2 * 8.f * s.step[i] + 1e-2f) << i;
  }
}

TEST(LapLimit, TableFunctionInterpolatesAndHoldsItsEnds) {
  auto f = TableFunction({{10, 2}, {0, 4}, {20, 1}});
  EXPECT_FLOAT_EQ(f(-5), 4);
  EXPECT_FLOAT_EQ(f(5), 3);
  EXPECT_FLOAT_EQ(f(15), 1.5f);
  EXPECT_FLOAT_EQ(f(30), 1);
}

}  // namespace
}  // namespace redline::racingkit::test
