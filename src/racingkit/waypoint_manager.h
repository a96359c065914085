// waypoint_manager.h — a closed route through waypoints, looked up by distance along it.
//
// The route runs through its waypoints in order and closes from the last back to the first.
// When it is created (with at least two waypoints) their positions and the route distance at
// each are cached: nodes[i] and distances[i] for i = 0..n, entry n repeating waypoint 0 at the
// full length of the loop. Route distance is measured along the straight lines between
// waypoints; with `smoothNodes` the route itself bends through them on Catmull–Rom curves
// (the curve between two waypoints also takes the one before and the one after), otherwise it
// is those straight lines.
//
// Distances wrap: any distance, however many laps long or negative, is taken modulo the loop.
// Distance 0 is waypoint 0.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "racingkit/route_point.h"

namespace redline::racingkit {

class WaypointManager : public rl::Component {
 public:
  struct WaypointList {
    WaypointManager* track = nullptr;
    std::vector<rl::Ref<rl::GameObject>> waypoints;
  };

  bool smoothNodes = true;
  WaypointList listWaypointNodes;
  int numNodes = 0;
  std::vector<rl::Vec3> nodes;   // n + 1 cached positions
  std::vector<float> distances;  // n + 1 route distances
  // The last lookup: indices of the four points, the fraction between p1 and p2, the points.
  int p0n = 0, p1n = 0, p2n = 0, p3n = 0;
  float i = 0;
  rl::Vec3 P0{0}, P1{0}, P2{0}, P3{0};
  // For drawing the route in an editor.
  int editorVisualisationSubsteps = 100;
  rl::Vec3 prev2OffSet{-10, 0, 0};

  const std::vector<rl::Ref<rl::GameObject>>& Waypoints() const { return listWaypointNodes.waypoints; }
  // The loop's length (the route distance back to waypoint 0), taken from the cache when first
  // needed; 0 on a route that is not ready.
  float Length() const {
    if (length_ == 0 && ready()) length_ = distances[size_t(numNodes)];
    return length_;
  }

  // Reads the waypoints' positions into nodes and distances (needs at least two waypoints).
  void CachePositionsAndDistances();
  // Whether the route can be looked up (its cache holds at least two waypoints).
  bool ready() const { return numNodes > 1; }

  // The point at route distance `dist` and the route's direction there (towards dist + 0.1).
  RoutePoint GetRoutePoint(float dist);
  // The point at route distance `dist`; (0, 0, 0) on a route that is not ready (logged once).
  rl::Vec3 GetRoutePosition(float dist);
  static rl::Vec3 CatmullRom(const rl::Vec3& p0, const rl::Vec3& p1, const rl::Vec3& p2, const rl::Vec3& p3, float t);

  // Fields: "smoothNodes", "waypoints" (paths of the waypoint objects in the template, in
  // order). Without a list the route takes its object's children in order when it is created.
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Awake() override;

 private:
  mutable float length_ = 0;
  bool warned_ = false;
};

}  // namespace redline::racingkit
