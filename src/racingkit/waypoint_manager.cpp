// waypoint_manager.cpp — the route cache and distance lookups.
#include "racingkit/waypoint_manager.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "platform/engine/field_reader.h"

namespace redline::racingkit {

// Turns a list of waypoint objects into a closed route that can be looked up by distance. Awake
// settles the list and fills the cache, and lookups read only that cache, so a waypoint moved
// later has no effect until CachePositionsAndDistances runs again. GetRoutePoint makes two
// lookups, so the public lookup fields then describe the second one, slightly ahead.
void WaypointManager::Awake() {
  listWaypointNodes.track = this;
  if (listWaypointNodes.waypoints.empty())
    for (const auto& child : gameObject()->children()) listWaypointNodes.waypoints.emplace_back(child.get());
  if (listWaypointNodes.waypoints.size() > 1) CachePositionsAndDistances();
}

void WaypointManager::CachePositionsAndDistances() {
  const auto& w = listWaypointNodes.waypoints;
  const size_t n = w.size();
  if (n < 2) return;
  nodes.assign(n + 1, rl::Vec3(0));
  distances.assign(n + 1, 0.f);
  float sum = 0;
  // Goes one step past the last waypoint to store waypoint 0 again at the full length. A square
  // with sides of 10 gives distances 0, 10, 20, 30, 40.
  for (size_t k = 0; k <= n; ++k) {
    rl::GameObject* a = w[k % n].get();
    rl::GameObject* b = w[(k + 1) % n].get();
    if (!a || !b) continue;
    const rl::Vec3 pa = a->transform().position(), pb = b->transform().position();
    nodes[k] = pa;
    distances[k] = sum;
    sum += glm::length(pa - pb);
  }
  numNodes = int(n);
  // Zero makes Length() read the new cache on its next call.
  length_ = 0;
}

rl::Vec3 WaypointManager::CatmullRom(const rl::Vec3& p0, const rl::Vec3& p1, const rl::Vec3& p2, const rl::Vec3& p3,
                                     float t) {
  // At t = 0 the result is p1 and at t = 1 it is p2; p0 and p3 only shape the bend.
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                 (-p0 + 3.f * p1 - 3.f * p2 + p3) * t3);
}

rl::Vec3 WaypointManager::GetRoutePosition(float dist) {
  if (!ready()) {
    if (!warned_) rl::LogError("route \"" + gameObject()->name() + "\" needs at least two waypoints to be looked up");
    warned_ = true;
    return rl::Vec3(0);
  }
  const int n = numNodes;
  // Called for its side effect: it fills length_, which the wrapping below reads.
  Length();
  // Wrapped into 0..Length.
  dist = length_ > 0 ? std::clamp(dist - std::floor(dist / length_) * length_, 0.f, length_) : 0.f;
  // The first cached point at or beyond this distance.
  const int p = int(std::lower_bound(distances.begin(), distances.begin() + n + 1, dist) - distances.begin());
  const int pc = std::min(p, n);
  p1n = ((pc - 1) % n + n) % n;
  p2n = pc;
  const float d1 = distances[size_t(p1n)], d2 = distances[size_t(pc)];
  // On that square, distance 35 gives pc = 4, p1n = 3 and i = 0.5. Distance 0 gives pc = 0, p1n =
  // 3 and i = (0 - 30) / (0 - 30) = 1, which is waypoint 0.
  i = d2 != d1 ? std::clamp((dist - d1) / (d2 - d1), 0.f, 1.f) : 0.f;
  if (smoothNodes) {
    p0n = ((pc - 2) % n + n) % n;
    // Entry n is folded back to 0, so the curve's neighbours continue across the closing point.
    p2n = pc % n;
    p3n = (pc + 1) % n;
    P0 = nodes[size_t(p0n)];
    P1 = nodes[size_t(p1n)];
    P2 = nodes[size_t(p2n)];
    P3 = nodes[size_t(p3n)];
    return CatmullRom(P0, P1, P2, P3, i);
  }
  P1 = nodes[size_t(p1n)];
  P2 = nodes[size_t(pc)];
  return P1 + (P2 - P1) * i;
}

RoutePoint WaypointManager::GetRoutePoint(float dist) {
  RoutePoint r;
  r.position = GetRoutePosition(dist);
  const rl::Vec3 ahead = GetRoutePosition(dist + 0.1f) - r.position;
  const float len = glm::length(ahead);
  // Two equal positions have no direction, so +z stands in and a division by zero is avoided.
  r.direction = len > 1e-9f ? ahead / len : rl::Vec3(0, 0, 1);
  return r;
}

void WaypointManager::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader r(data, context, *gameObject());
  r.Bool("smoothNodes", smoothNodes);
  if (std::vector<rl::GameObject*> nodes; r.Objects("waypoints", nodes)) {
    listWaypointNodes.waypoints.clear();
    for (rl::GameObject* o : nodes) listWaypointNodes.waypoints.emplace_back(o);
  }
}

}  // namespace redline::racingkit
