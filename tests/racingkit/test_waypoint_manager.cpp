// test_waypoint_manager.cpp — the route cache and its distance lookups, straight and on
// Catmull–Rom curves.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kit_test_world.h"
#include "platform/engine/log.h"
#include "racingkit/waypoint_manager.h"

namespace redline::racingkit::test {
namespace {

// A route through these points, made in the flat test scene.
struct Route {
  KitWorld w;
  WaypointManager* route = nullptr;
  explicit Route(const std::vector<rl::Vec3>& points, bool smooth = true) {
    rl::GameObject* o = w.scene().CreateObject("Route");
    for (size_t i = 0; i < points.size(); ++i) {
      rl::GameObject* p = w.scene().CreateObject("W" + std::to_string(i), o);
      p->transform().SetPosition(points[i]);
    }
    // Made after its waypoints, as a template would: its creation caches them.
    route = o->AddComponent<WaypointManager>();
    route->smoothNodes = smooth;
  }
};

void ExpectNear(const rl::Vec3& a, const rl::Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// A 30 × 40 rectangle: sides 30, 40, 30, 40, loop 140.
const std::vector<rl::Vec3> kBox = {{0, 0, 0}, {30, 0, 0}, {30, 0, 40}, {0, 0, 40}};

TEST(WaypointManager, CachesEveryWaypointAndClosesTheLoopOnTheFirst) {
  Route r(kBox);
  WaypointManager& m = *r.route;
  EXPECT_EQ(m.numNodes, 4);
  ASSERT_EQ(m.nodes.size(), 5u);
  ASSERT_EQ(m.distances.size(), 5u);
  const float expected[5] = {0, 30, 70, 100, 140};
  for (size_t i = 0; i < 5; ++i) {
    ExpectNear(m.nodes[i], kBox[i % 4]);
    EXPECT_FLOAT_EQ(m.distances[i], expected[i]) << i;
  }
  EXPECT_FLOAT_EQ(m.Length(), 140.f);
  EXPECT_TRUE(m.ready());
  EXPECT_EQ(m.Waypoints().size(), 4u);
}

TEST(WaypointManager, NeedsTwoWaypointsToBeLookedUp) {
  rl::ScopedLogCapture log;
  Route r({{5, 0, 5}});
  EXPECT_FALSE(r.route->ready());
  EXPECT_TRUE(r.route->nodes.empty());
  EXPECT_EQ(r.route->Length(), 0.f);
  ExpectNear(r.route->GetRoutePosition(3), rl::Vec3(0));
  EXPECT_TRUE(log.Contains("needs at least two waypoints"));
}

TEST(WaypointManager, DistanceZeroIsTheFirstWaypoint) {
  for (bool smooth : {true, false}) {
    Route r(kBox, smooth);
    ExpectNear(r.route->GetRoutePosition(0), kBox[0]);
    EXPECT_EQ(r.route->p2n, 0);
    EXPECT_EQ(r.route->p1n, 3);
    EXPECT_FLOAT_EQ(r.route->i, 1.f);
  }
}

TEST(WaypointManager, StraightRouteInterpolatesBetweenWaypointsAndWraps) {
  Route r(kBox, false);
  WaypointManager& m = *r.route;
  struct Case {
    float dist;
    rl::Vec3 at;
  } cases[] = {
      {15, {15, 0, 0}},        // half the first side
      {30, {30, 0, 0}},        // a waypoint
      {50, {30, 0, 20}},       // half the second
      {130, {0, 0, 10}},       // on the closing side
      {140 + 15, {15, 0, 0}},  // a lap on
      {-10, {0, 0, 10}},       // behind the start: the end of the loop
      {3 * 140 + 50, {30, 0, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dist);
    ExpectNear(m.GetRoutePosition(c.dist), c.at, 1e-3f);
  }
  // The fraction and the two points of the last lookup.
  m.GetRoutePosition(50);
  EXPECT_EQ(m.p1n, 1);
  EXPECT_EQ(m.p2n, 2);
  EXPECT_NEAR(m.i, 0.5f, 1e-6f);
}

TEST(WaypointManager, SmoothRouteFollowsCatmullRomThroughTheFourNeighbours) {
  Route r(kBox, true);
  WaypointManager& m = *r.route;
  // At a quarter of the second side: between waypoints 1 and 2, with 0 before and 3 after.
  const rl::Vec3 p = m.GetRoutePosition(40);
  EXPECT_EQ(m.p0n, 0);
  EXPECT_EQ(m.p1n, 1);
  EXPECT_EQ(m.p2n, 2);
  EXPECT_EQ(m.p3n, 3);
  EXPECT_NEAR(m.i, 0.25f, 1e-6f);
  ExpectNear(p, WaypointManager::CatmullRom(kBox[0], kBox[1], kBox[2], kBox[3], 0.25f));
  // On the closing side the indices wrap: 2, 3, 0, 1.
  m.GetRoutePosition(120);
  EXPECT_EQ(m.p0n, 2);
  EXPECT_EQ(m.p1n, 3);
  EXPECT_EQ(m.p2n, 0);
  EXPECT_EQ(m.p3n, 1);
  // The curve passes through the waypoints.
  for (float d : {30.f, 70.f, 100.f})
    ExpectNear(m.GetRoutePosition(d), m.nodes[size_t(d == 30 ? 1 : d == 70 ? 2 : 3)], 1e-3f);
}

TEST(WaypointManager, CatmullRomFormula) {
  const rl::Vec3 a(0, 0, 0), b(1, 0, 0), c(2, 1, 0), d(3, 3, 0);
  ExpectNear(WaypointManager::CatmullRom(a, b, c, d, 0), b);
  ExpectNear(WaypointManager::CatmullRom(a, b, c, d, 1), c);
  // 0.5 × (2b + (c − a)t + (2a − 5b + 4c − d)t² + (−a + 3b − 3c + d)t³) at t = 0.5
  const float t = 0.5f;
  const rl::Vec3 expected = 0.5f * (2.f * b + (c - a) * t + (2.f * a - 5.f * b + 4.f * c - d) * t * t +
                                    (-a + 3.f * b - 3.f * c + d) * t * t * t);
  ExpectNear(WaypointManager::CatmullRom(a, b, c, d, t), expected);
  // Evenly spaced points on a line stay on it, evenly.
  ExpectNear(WaypointManager::CatmullRom({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 0.3f), {1.3f, 0, 0});
}

TEST(WaypointManager, RoutePointDirectionRunsAlongTheRoute) {
  Route r(kBox, false);
  const RoutePoint p = r.route->GetRoutePoint(10);
  ExpectNear(p.position, {10, 0, 0}, 1e-3f);
  ExpectNear(p.direction, {1, 0, 0}, 1e-3f);
  const RoutePoint q = r.route->GetRoutePoint(45);
  ExpectNear(q.direction, {0, 0, 1}, 1e-3f);
  EXPECT_NEAR(glm::length(r.route->GetRoutePoint(69.95f).direction), 1.f, 1e-4f);
}

TEST(WaypointManager, RaceCircuitRouteIsOneLapLong) {
  KitWorld w("RaceTrack");
  auto* route = w.scene().Find("Route")->GetComponent<WaypointManager>();
  ASSERT_NE(route, nullptr);
  EXPECT_NEAR(route->Length(), 1860.f, 0.05f);
  EXPECT_GT(route->numNodes, 100);
}

}  // namespace
}  // namespace redline::racingkit::test
