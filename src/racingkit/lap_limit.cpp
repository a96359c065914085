// lap_limit.cpp — route sampling, bend radii and the speed envelopes of a limit lap.
#include "racingkit/lap_limit.h"

#include <algorithm>
#include <cmath>

#include "racingkit/waypoint_manager.h"

namespace redline::racingkit {

namespace {
// A route is first cut into even samples holding position, bend and real step length, and the
// speed work runs over those arrays. Each sample gets a corner speed, a backward pass lowers it to
// what braking allows, and a forward pass lowers it to what acceleration allows. Both timings
// start from the braking envelope: the flying lap goes round until the loop settles, while the
// standing run goes once from zero speed. Samples are taken modulo their count, so the last one
// leads back to the first.
constexpr float kGravity = 9.81f;

// 1 / radius of the circle through three points, in the ground plane.
float Curvature(const rl::Vec3& a, const rl::Vec3& b, const rl::Vec3& c) {
  const rl::Vec2 p(a.x, a.z), q(b.x, b.z), r(c.x, c.z);
  const float ab = glm::length(q - p), bc = glm::length(r - q), ca = glm::length(p - r);
  // The cross product gives twice the triangle's area, and curvature is four areas over the
  // product of the sides. For (0,0), (1,1), (2,0) that is 2 × 2 / (√2 × √2 × 2) = 1, a radius of 1
  // m. Coinciding points make the product 0 and count as straight.
  const float twiceArea = std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x));
  const float d = ab * bc * ca;
  return d > 1e-9f ? 2.f * twiceArea / d : 0.f;
}

// Share of the straight-line limit left along the road while cornering at `speed` on `curvature`.
float AlongShare(const CarLimits& car, float speed, float curvature) {
  const float most = std::max(car.lateralGrip * kGravity, 1e-3f);
  // Capped at 1, so a car at or over its cornering limit has nothing left along the road. With 0.6
  // of the grip used sideways, sqrt(1 − 0.36) = 0.8 remains.
  const float used = std::min(1.f, speed * speed * curvature / most);
  return std::sqrt(std::max(0.f, 1.f - used * used));
}

float CornerSpeed(const CarLimits& car, float curvature) {
  if (curvature < 1e-6f) return car.topSpeed;
  // Solves v² × curvature = grip × g. At 1 g and a 50 m radius this is sqrt(9.81 × 50), about 22
  // m/s.
  return std::min(car.topSpeed, std::sqrt(car.lateralGrip * kGravity / curvature));
}

// v² + 2·a·s, with a floor so a car that cannot accelerate still creeps on.
float Reach(float v, float a, float metres) { return std::sqrt(std::max(v * v + 2.f * a * metres, 0.f)); }

double SegmentTime(float metres, float v0, float v1) {
  // The mean of both ends is exact for steady acceleration. The floor keeps a step that starts and
  // ends at rest from dividing by zero.
  const float mean = std::max(0.5f * (v0 + v1), 0.05f);
  return double(metres) / double(mean);
}
}  // namespace

size_t RouteSamples::IndexAt(float distance) const {
  if (positions.empty() || length <= 0) return 0;
  // Rounding down also brings negative distances onto the loop: −5 on a length of 100 gives −5 +
  // 100 = 95.
  const float wrapped = distance - std::floor(distance / length) * length;
  // The cap covers rounding that would put the distance at the very end of the loop, one past the
  // last sample.
  return std::min(size_t(wrapped / spacing), positions.size() - 1);
}

RouteSamples SampleRoute(WaypointManager& route, float spacing) {
  RouteSamples s;
  if (!route.ready() || spacing <= 0) return s;
  s.length = route.Length();
  const size_t n = std::max<size_t>(3, size_t(std::ceil(s.length / spacing)));
  // The spacing is shrunk so that a whole number of samples closes the loop: 1001 units at 2 give
  // 501 samples about 1.998 apart. Use this value, not the one asked for, to turn distances into
  // samples.
  s.spacing = s.length / float(n);
  s.positions.resize(n);
  for (size_t k = 0; k < n; ++k) s.positions[k] = route.GetRoutePosition(float(k) * s.spacing);
  s.curvature.resize(n);
  s.step.resize(n);
  for (size_t k = 0; k < n; ++k) {
    // n is added before subtracting because the index is unsigned and would wrap round below zero
    // at k = 0.
    const rl::Vec3& prev = s.positions[(k + n - 1) % n];
    const rl::Vec3& next = s.positions[(k + 1) % n];
    // Over two samples either side, so that the curve's small ripples between waypoints do
    // not read as bends.
    const rl::Vec3& prev2 = s.positions[(k + n - 2) % n];
    const rl::Vec3& next2 = s.positions[(k + 2) % n];
    s.curvature[k] = 0.5f * (Curvature(prev, s.positions[k], next) + Curvature(prev2, s.positions[k], next2));
    // The straight distance in space, height included, whereas the bends are measured in the
    // ground plane only.
    s.step[k] = glm::length(next - s.positions[k]);
  }
  return s;
}

std::vector<float> BrakingEnvelope(const RouteSamples& route, const CarLimits& car) {
  const size_t n = route.size();
  std::vector<float> v(n);
  for (size_t k = 0; k < n; ++k) v[k] = CornerSpeed(car, route.curvature[k]);
  // Backwards round the loop, twice, so the wrap settles.
  for (int pass = 0; pass < 2; ++pass)
    for (size_t j = 0; j < n; ++j) {
      // On the first pass the last sample looks at sample 0 before that one has been lowered, so
      // the second pass carries braking across the join.
      const size_t k = n - 1 - j, next = (k + 1) % n;
      const float a = car.braking(v[next]) * AlongShare(car, v[next], route.curvature[next]);
      v[k] = std::min(v[k], Reach(v[next], a, route.step[k]));
    }
  return v;
}

double FlyingLapTime(const RouteSamples& route, const CarLimits& car, std::vector<float>* speeds) {
  const size_t n = route.size();
  if (n == 0) return 0;
  std::vector<float> v = BrakingEnvelope(route, car);
  for (int pass = 0; pass < 3; ++pass)
    for (size_t k = 0; k < n; ++k) {
      const size_t next = (k + 1) % n;
      const float a = car.acceleration(v[k]) * AlongShare(car, v[k], route.curvature[k]);
      // Speeds are only ever lowered here, so the braking limits still hold. Sample 0 is lowered
      // last, by the end of the loop, and the next pass takes that on.
      v[next] = std::min(v[next], Reach(v[k], a, route.step[k]));
    }
  double time = 0;
  for (size_t k = 0; k < n; ++k) time += SegmentTime(route.step[k], v[k], v[(k + 1) % n]);
  if (speeds) *speeds = std::move(v);
  return time;
}

double StandingTime(const RouteSamples& route, const CarLimits& car, float start, float finish) {
  const size_t n = route.size();
  if (n == 0 || finish <= start) return 0;
  const std::vector<float> limit = BrakingEnvelope(route, car);
  // Whole samples from the start's to the finish's.
  const long first = long(std::floor(start / route.spacing));
  // The run is widened to whole samples: at spacing 2, −5 to 11 becomes samples −3 to 6, nine
  // steps.
  const long last = long(std::ceil(finish / route.spacing));
  // The remainder of a negative number is negative in C++, so n is added and the remainder taken
  // again: −3 of 500 becomes 497.
  auto at = [&](long k) { return size_t(((k % long(n)) + long(n)) % long(n)); };
  float v = 0;
  double time = 0;
  for (long k = first; k < last; ++k) {
    const size_t i = at(k), next = at(k + 1);
    const float a = car.acceleration(v) * AlongShare(car, v, route.curvature[i]);
    const float v1 = std::min(limit[next], Reach(v, a, route.step[i]));
    time += SegmentTime(route.step[i], v, v1);
    v = v1;
  }
  return time;
}

std::function<float(float)> TableFunction(std::vector<rl::Vec2> points) {
  std::sort(points.begin(), points.end(), [](const rl::Vec2& a, const rl::Vec2& b) { return a.x < b.x; });
  return [points = std::move(points)](float x) -> float {
    if (points.empty()) return 0;
    if (x <= points.front().x) return points.front().y;
    if (x >= points.back().x) return points.back().y;
    // The first point beyond x. The end checks above ensure that it exists and has a point before
    // it.
    auto it = std::upper_bound(points.begin(), points.end(), x, [](float v, const rl::Vec2& p) { return v < p.x; });
    const rl::Vec2& b = *it;
    const rl::Vec2& a = *(it - 1);
    const float t = b.x > a.x ? (x - a.x) / (b.x - a.x) : 0.f;
    return a.y + (b.y - a.y) * t;
  };
}

}  // namespace redline::racingkit
