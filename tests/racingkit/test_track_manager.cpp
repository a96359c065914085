// test_track_manager.cpp — a car's progress along the route, its laps, and the target point.
#include <gtest/gtest.h>

#include "kit_test_world.h"
#include "racingkit/track_manager.h"
#include "racingkit/waypoint_manager.h"

namespace redline::racingkit::test {
namespace {

// A square route of 250-unit sides, starting along +z, and a "car" object with a tracker on
// it, moved by hand.
struct Tracked {
  KitWorld w;
  WaypointManager* route = nullptr;
  rl::GameObject* car = nullptr;
  rl::GameObject* target = nullptr;
  TrackManager* tracker = nullptr;
  Tracked() {
    rl::GameObject* o = w.scene().CreateObject("Route");
    const rl::Vec3 points[] = {{0, 0, 0}, {0, 0, 250}, {250, 0, 250}, {250, 0, 0}};
    for (size_t i = 0; i < 4; ++i)
      w.scene().CreateObject("W" + std::to_string(i), o)->transform().SetPosition(points[i]);
    route = o->AddComponent<WaypointManager>();
    route->smoothNodes = false;
    car = w.scene().CreateObject("Car");
    target = w.scene().CreateObject("Target");
    tracker = car->AddComponent<TrackManager>();
    tracker->_waypointManager = route;
    tracker->_target = target;
    w.engine.Frame(1.f / 60);  // Start
  }
  void MoveTo(float z) {
    car->transform().SetPosition({0, 0, z});
    w.engine.Frame(1.f / 60);
  }
};

TEST(TrackManager, LapCountsEvery1860UnitsOfProgress) {
  TrackManager t;
  struct Case {
    float progress;
    int lap;
  } cases[] = {{0, 1}, {1859.9f, 1}, {1860, 2}, {3719.9f, 2}, {3720, 3}, {5580, 4}};
  for (const Case& c : cases) {
    t._progressDistance = c.progress;
    EXPECT_EQ(t.CurrentLap(), c.lap) << c.progress;
  }
}

TEST(TrackManager, ProgressCreepsHalfTheGapOnceTheCarIsPast) {
  Tracked t;
  EXPECT_EQ(t.tracker->_progressDistance, 0.f);
  // The car 10 units past its progress point: half the gap each frame, never beyond it.
  t.MoveTo(10);
  EXPECT_NEAR(t.tracker->_progressDistance, 5.f, 1e-3f);
  t.w.engine.Frame(1.f / 60);
  EXPECT_NEAR(t.tracker->_progressDistance, 7.5f, 1e-3f);
  for (int i = 0; i < 30; ++i) t.w.engine.Frame(1.f / 60);
  EXPECT_NEAR(t.tracker->_progressDistance, 10.f, 1e-2f);
  EXPECT_LE(t.tracker->_progressDistance, 10.f);
  // A car behind its progress point does not move it back.
  t.MoveTo(4);
  EXPECT_NEAR(t.tracker->_progressDistance, 10.f, 1e-2f);
}

TEST(TrackManager, Lap2From1860UnitsOnARouteOfAnotherLength) {
  Tracked t;  // a loop of 1000 units
  ASSERT_NEAR(t.route->Length(), 1000.f, 1e-3f);
  // Drive round: progress follows the car lap after lap of the 1000-unit route.
  float progress = 0;
  int frames = 0;
  while (t.tracker->_progressDistance < 1900 && frames < 20000) {
    progress += 3;
    const rl::Vec3 at = t.route->GetRoutePosition(progress);
    t.car->transform().SetPosition(at);
    t.w.engine.Frame(1.f / 60);
    ++frames;
    if (t.tracker->_progressDistance < 1860) {
      EXPECT_EQ(t.tracker->CurrentLap(), 1);
    }
  }
  EXPECT_EQ(t.tracker->CurrentLap(), 2);  // after nearly two laps of the route
}

TEST(TrackManager, TargetRunsAheadByTheLookAheadAndFacesTheRoute) {
  Tracked t;
  t.tracker->_lato = 5;
  t.tracker->_latf = 0.5f;
  // Standing still: the target 5 units ahead of the progress point, looking along +z.
  t.w.engine.Frame(1.f / 60);
  EXPECT_NEAR(t.target->transform().position().z, 5.f, 1e-3f);
  EXPECT_NEAR(t.target->transform().forward().z, 1.f, 1e-3f);
  // Moving at 30 units a second the smoothed speed grows, and the target runs further ahead.
  for (int i = 0; i < 120; ++i) t.MoveTo(t.car->transform().position().z + 0.5f);
  const float progress = t.tracker->_progressDistance;  // where this frame's target is taken from
  t.MoveTo(t.car->transform().position().z + 0.5f);
  EXPECT_GT(t.tracker->_speed, 20.f);
  EXPECT_LT(t.tracker->_speed, 30.5f);
  const float ahead = t.target->transform().position().z - progress;
  EXPECT_NEAR(ahead, 5.f + t.tracker->_speed * 0.5f, 1e-3f);
}

}  // namespace
}  // namespace redline::racingkit::test
