// route_point.h — a point on a route and the way the route runs there.
#pragma once
#include "platform/engine/math.h"

namespace redline::racingkit {

struct RoutePoint {
  rl::Vec3 position{0};
  rl::Vec3 direction{0, 0, 1};  // unit vector along the route
};

}  // namespace redline::racingkit
