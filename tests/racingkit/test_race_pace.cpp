// test_race_pace.cpp — the race with four computer drivers: every car does its three laps on
// the road, without stopping or touching another car, each lap within 15 % of the fastest lap
// the car could possibly drive (lap_limit.h, with the car's measured top speed, acceleration,
// braking and grip). Prints the lap table that BENCHMARKS.md quotes. And the same with the
// player's car left standing on its grid slot, which the others pass every lap.
#include <gtest/gtest.h>

#include <cstdio>

#include "car_limits.h"
#include "kit_test_world.h"
#include "platform/physics/rigidbody.h"
#include "racingkit/ai_control.h"
#include "racingkit/race_classification.h"
#include "racingkit/track_manager.h"
#include "racingkit/ui_manager.h"
#include "racingkit/waypoint_manager.h"

namespace redline::racingkit::test {
namespace {

constexpr float kTrackHalfWidth = 7.2f;  // tarmac and kerbs, either side of the centre line

// Races the circuit with the computer driving cars 1-3, and car 0 too when `aiDrivesCarZero`
// (otherwise car 0 stays on its grid slot, in the others' way each lap). Checks every
// computer-driven car: three laps, each within 15 % of the limit, on the road, never stopping,
// never touching another car. Prints the lap table.
void RaceAgainstTheLimit(bool aiDrivesCarZero) {
  const MeasuredCar measured = MeasureCar(1);
  KitWorld w("RaceTrack");
  auto* ui = w.scene().FindComponent<UiManager>();
  auto* results = w.scene().FindComponent<RaceClassification>();
  auto* route = w.scene().Find("Route")->GetComponent<WaypointManager>();
  ASSERT_TRUE(ui && results && route);
  if (aiDrivesCarZero) ui->AiDrivesPlayerCar();
  const size_t firstDriven = aiDrivesCarZero ? 0 : 1;
  const RouteSamples samples = SampleRoute(*route, 2);
  const CarLimits limits = measured.Limits();
  const double flying = FlyingLapTime(samples, limits);
  // Where each car stands on the grid, in route units from the line (negative: behind it).
  std::vector<float> grid(4);
  const RoutePoint line = route->GetRoutePoint(0);
  for (size_t i = 0; i < 4; ++i) grid[i] = glm::dot(ui->car[i]->transform().position() - line.position, line.direction);

  struct Watch {
    float widest = 0;  // m from the centre line
    int offRoadSteps = 0;
    float slowest = 1e9f;  // m/s after the first lap's first seconds
  };
  std::vector<Watch> watch(4);
  auto drivenFinished = [&] {
    if (results->entries().size() != 4) return false;
    for (size_t i = firstDriven; i < 4; ++i)
      if (results->entries()[i].finishOrder == 0) return false;
    return true;
  };
  const int kFrames = 60 * 240;
  for (int f = 0; f < kFrames && !drivenFinished(); ++f) {
    w.engine.Frame(1.f / 60);
    if (!ui->running) continue;
    const double racing = w.engine.time().time - ui->startTime();
    for (size_t i = firstDriven; i < 4; ++i) {
      const CarEngine* car = ui->car[i].get();
      const rl::Vec3 p = car->transform().position();
      float nearest = 1e9f;
      for (const rl::Vec3& q : samples.positions)
        nearest = std::min(nearest, glm::length(rl::Vec2(p.x - q.x, p.z - q.z)));
      watch[i].widest = std::max(watch[i].widest, nearest);
      if (car->_offRoadHit > 0) ++watch[i].offRoadSteps;
      if (racing > 6 && results->entries()[i].finishOrder == 0)
        watch[i].slowest = std::min(watch[i].slowest, glm::length(car->body()->velocity()));
    }
  }
  ASSERT_TRUE(drivenFinished()) << results->Report();
  EXPECT_EQ(results->allFinished(), aiDrivesCarZero);

  std::printf("car: top speed %.1f m/s, grip %.2f g; limit lap %.2f s flying\n", measured.topSpeed,
              measured.lateralGrip, flying);
  std::printf("%-7s %-28s %-28s %-28s widest  slowest\n", "car", "lap 1 (limit, ratio)", "lap 2", "lap 3");
  for (size_t k : results->Order()) {
    if (k < firstDriven) continue;
    const auto& e = results->entries()[k];
    std::printf("%-7s", e.name.c_str());
    for (size_t lap = 0; lap < e.laps.size(); ++lap) {
      double limit = flying;
      // Lap 1 is from standing on the grid, behind the line.
      if (lap == 0) limit = StandingTime(samples, limits, grid[k], TrackManager::kLapLength);
      const double ratio = e.laps[lap] / limit;
      std::printf(" %6.2f s (%6.2f, %.3f)    ", e.laps[lap], limit, ratio);
      EXPECT_LE(ratio, 1.15) << e.name << " lap " << lap + 1;
      EXPECT_GE(ratio, 1.0) << e.name << " lap " << lap + 1 << " beat the limit: the limit is wrong";
    }
    std::printf(" %5.2f m  %5.1f m/s\n", watch[k].widest, watch[k].slowest);
  }
  for (size_t i = firstDriven; i < 4; ++i) {
    SCOPED_TRACE(results->entries()[i].name);
    EXPECT_EQ(results->entries()[i].laps.size(), 3u);
    EXPECT_EQ(watch[i].offRoadSteps, 0) << "ran off the road";
    EXPECT_LT(watch[i].widest, kTrackHalfWidth - 0.9f) << "a wheel beyond the kerb";
    EXPECT_GT(watch[i].slowest, 8.f) << "stopped or nearly";
    EXPECT_EQ(ui->car[i]->gameObject()->GetComponent<AiControl>()->contactSteps(), 0) << "touched another car";
  }
}

TEST(RacePace, FourComputerDriversRaceThreeCleanLapsNearTheLimit) { RaceAgainstTheLimit(true); }

TEST(RacePace, ThreeComputerDriversLapACarLeftOnTheGridWithoutTouchingIt) { RaceAgainstTheLimit(false); }

}  // namespace
}  // namespace redline::racingkit::test
