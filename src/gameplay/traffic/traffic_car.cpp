/*
 * Drives one car along the lane network in fixed steps and lets the physics take it over when the
 * player's car hits it. Place must come first, since FixedUpdate returns at once without a manager
 * and a lane. Each step turns the free distance ahead into a speed, advances s_ on a lane or t_ on
 * a junction curve, then sets the height and moves the body. PathPoint predicts this movement from
 * the same lane, curve and nextLane_, so the two must change together. After Crash the steps only
 * run crashTimer_ down, until Place puts the car back.
 */
#include "gameplay/traffic/traffic_car.h"

#include <algorithm>
#include <cmath>

#include "core/the_manager.h"
#include "gameplay/traffic/traffic_manager.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/engine/field_reader.h"

namespace redline {

namespace {

rl::Vec3 Bezier(const rl::Vec3& a, const rl::Vec3& b, const rl::Vec3& c, float t) {
  const float u = 1 - t;
  return a * (u * u) + b * (2 * u * t) + c * (t * t);
}

// The result is not of unit length and is zero when the three points coincide, so FixedUpdate
// checks its length before normalising it.
rl::Vec3 BezierTangent(const rl::Vec3& a, const rl::Vec3& b, const rl::Vec3& c, float t) {
  return (b - a) * (2 * (1 - t)) + (c - b) * (2 * t);
}

// Yaw counts from +z: (0, 0, 1) gives 0° and (1, 0, 0) gives 90°. The y part is ignored, so the
// car stays level.
rl::Quat Heading(const rl::Vec3& forward) {
  return rl::QuatFromEuler({0, glm::degrees(std::atan2(forward.x, forward.z)), 0});
}

// The player's look-out: how far along its path a traffic car looks (m), the step of its samples,
// the player's body as a segment of half this length along its heading, and the distance from
// that segment within which the path would touch it (a traffic car's half width, the player's and
// a margin).
constexpr float kPlayerLookout = 40;
// Has to stay well below kPlayerClearance, or the samples could step over the player's car.
constexpr float kPathStep = 1;
constexpr float kPlayerHalfLength = 2.2f;
constexpr float kPlayerClearance = 2.4f;
// Room left between the traffic car's nose and the point where its path meets the player.
constexpr float kPlayerGap = 1.5f;

float DistanceToSegment(const rl::Vec3& p, const rl::Vec3& a, const rl::Vec3& b) {
  const rl::Vec2 q(p.x, p.z), u(a.x, a.z), v(b.x, b.z);
  const rl::Vec2 d = v - u;
  // Clamping t makes a point beyond either end measure to that end; the 1e-6 floor avoids dividing
  // by zero when a and b coincide.
  const float t = std::clamp(glm::dot(q - u, d) / std::max(1e-6f, glm::dot(d, d)), 0.f, 1.f);
  return glm::distance(q, u + d * t);
}

}  // namespace

void TrafficCar::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  f.Float("cruiseSpeed", cruiseSpeed);
  f.Float("length", length);
  f.Float("crashTime", crashTime);
  f.Float("detailRadius", detailRadius);
}

void TrafficCar::Awake() { body_ = gameObject()->GetComponent<rl::Rigidbody>(); }

void TrafficCar::Place(TrafficManager& manager, int lane, float s, float speed) {
  manager_ = &manager;
  lane_ = lane;
  s_ = s;
  speed_ = speed;
  turning_ = false;
  crashed_ = false;
  crashTimer_ = 0;
  groundY_ = 0;
  const auto& l = manager.lanes()[lane];
  // Chosen already here because PathPoint needs the way across the junction from the first step
  // on.
  nextLane_ = manager.PickNext(lane);
  if (rl::Rigidbody* b = body_.get()) {
    b->isKinematic = true;
    b->SetVelocity(rl::Vec3(0));
    b->SetAngularVelocity(rl::Vec3(0));
  }
  transform().SetPosition(manager.LanePoint(lane, s));
  transform().SetRotation(Heading(l.direction));
}

void TrafficCar::OnCollisionEnter(const rl::Contact& other) {
  rl::GameObject* car = TheManager::handles.carObject.get();
  // The contact may name a child of the player's car, hence the descendant test. A car that has
  // already crashed ignores further hits, so its timer is not restarted.
  if (!crashed_ && car && other.other && (other.other == car || other.other->IsDescendantOf(car))) Crash();
}

void TrafficCar::Crash() {
  crashed_ = true;
  crashTimer_ = crashTime;
  if (rl::Rigidbody* b = body_.get()) {
    b->isKinematic = false;
    // Uses speed_, so it has to come before speed_ is cleared below.
    b->SetVelocity(transform().forward() * speed_);
    b->WakeUp();
  }
  speed_ = 0;
}

// Distances run from centre to centre in a straight box 40 m long and 2.4 m to either side.
// Crashed cars count too, so traffic queues behind a wreck.
float TrafficCar::FreeRoadAhead(const rl::Vec3& position, const rl::Vec3& forward) const {
  float nearest = 1000;
  const rl::Vec3 right(forward.z, 0, -forward.x);
  auto consider = [&](const rl::Vec3& p) {
    const rl::Vec3 rel = p - position;
    const float ahead = glm::dot(rel, forward);
    if (ahead <= 0 || ahead > 40) return;
    if (std::abs(glm::dot(rel, right)) > 2.4f) return;
    nearest = std::min(nearest, ahead);
  };
  for (TrafficCar* other : manager_->CarsThisFrame())
    if (other != this) consider(other->transform().position());
  return nearest;
}

void TrafficCar::JunctionCurve(int from, int to, rl::Vec3& p0, rl::Vec3& p1, rl::Vec3& p2, float& curveLength) const {
  const auto& l = manager_->lanes()[from];
  const auto& n = manager_->lanes()[to];
  p0 = l.end;
  p2 = n.start;
  // Nearly parallel lanes get the midpoint, which makes the curve a straight line. Otherwise p1 is
  // the corner on the incoming lane's line: with p0 (2.5, 0, -6) heading +z and p2 (6, 0, -2.5),
  // the dot product is 3.5, p1 is (2.5, 0, -2.5) and the length 3.5 + 3.5 = 7 m.
  if (std::abs(glm::dot(l.direction, n.direction)) > 0.9f) p1 = (p0 + p2) * 0.5f;
  else p1 = p0 + l.direction * glm::dot(p2 - p0, l.direction);
  curveLength = std::max(1.f, glm::distance(p0, p1) + glm::distance(p1, p2));
}

bool TrafficCar::PathPoint(float ahead, rl::Vec3& point) const {
  const auto& lanes = manager_->lanes();
  const int next = nextLane_ >= 0 ? nextLane_ : lane_;
  rl::Vec3 p0, p1, p2;
  float curveLength = 1, t = 0;
  if (!turning_) {
    const float along = s_ + ahead;
    if (along <= lanes[lane_].length) {
      point = manager_->LanePoint(lane_, along);
      return true;
    }
    JunctionCurve(lane_, next, p0, p1, p2, curveLength);
    t = (along - lanes[lane_].length) / curveLength;
  } else {
    p0 = p0_, p1 = p1_, p2 = p2_, curveLength = turnLength_;
    t = t_ + ahead / turnLength_;
  }
  if (t <= 1) {
    point = Bezier(p0, p1, p2, t);
    return true;
  }
  // Turns the part of t beyond 1 back into metres. With 5 m of lane left, a 7 m curve and ahead =
  // 19, t is 14 / 7 = 2, so the point lies 7 m along the next lane.
  const float onNext = (t - 1) * curveLength;
  if (onNext > lanes[next].length) return false;
  point = manager_->LanePoint(next, onNext);
  return true;
}

float TrafficCar::PathToPlayer() const {
  rl::GameObject* car = TheManager::handles.carObject.get();
  if (!car) return 1000;
  const rl::Vec3 centre = car->transform().position();
  const rl::Vec3 position = transform().position();
  const float reach = kPlayerLookout + kPlayerHalfLength + kPlayerClearance;
  // A cheap way out before the sampling: the player is on another level, or further off than 40 +
  // 2.2 + 2.4 = 44.6 m, where no sample could touch it.
  if (std::abs(centre.y - position.y) > 4 ||
      glm::distance(rl::Vec2(centre.x, centre.z), rl::Vec2(position.x, position.z)) > reach)
    return 1000;
  rl::Vec3 heading = car->transform().forward();
  heading.y = 0;
  heading = glm::length(heading) > 1e-4f ? glm::normalize(heading) : rl::Vec3(0, 0, 1);
  const rl::Vec3 front = centre + heading * kPlayerHalfLength, back = centre - heading * kPlayerHalfLength;
  for (float ahead = 0; ahead <= kPlayerLookout; ahead += kPathStep) {
    rl::Vec3 p;
    if (!PathPoint(ahead, p)) break;
    if (DistanceToSegment(p, front, back) < kPlayerClearance) return ahead;
  }
  return 1000;
}

int TrafficCar::junction() const {
  if (!manager_ || !turning_ || crashed_) return -1;
  // lane_ stays the incoming lane until the curve is finished, so its `to` is the node being
  // crossed.
  return manager_->lanes()[lane_].to;
}

bool TrafficCar::JunctionBusy(int node) const {
  for (TrafficCar* other : manager_->CarsThisFrame())
    if (other != this && other->junction() == node) return true;
  return false;
}

void TrafficCar::FixedUpdate() {
  if (!manager_ || lane_ < 0) return;
  const float dt = engine().time().fixedDeltaTime;
  if (crashed_) {
    crashTimer_ -= dt;
    return;
  }
  const auto& lanes = manager_->lanes();
  rl::Vec3 position = transform().position();
  const rl::Vec3 forward = transform().forward();

  // Speed: cruise, or stop a car's length and a bit behind whatever is in the lane ahead, and
  // short of where the path would meet the player's car.
  const float gap =
      std::min(FreeRoadAhead(position, forward) - (length + 3.5f), PathToPlayer() - (length * 0.5f + kPlayerGap));
  // The allowed speed shrinks with the gap: 10 m allows 9 m/s, and a cruise speed of 12 is reached
  // from about 13.3 m. A negative gap gives 0.
  float allowed = std::clamp(gap * 0.9f, 0.f, cruiseSpeed * (turning_ ? 0.6f : 1.f));
  if (!turning_) {
    const float toEnd = lanes[lane_].length - s_;
    // Brings the car to a stop 1 m before the lane's end: with 11 m left it may do 9 m/s.
    if (toEnd < 25 && JunctionBusy(lanes[lane_].to)) allowed = std::min(allowed, std::max(0.f, toEnd - 1) * 0.9f);
  }
  if (speed_ < allowed) speed_ = std::min(allowed, speed_ + acceleration * dt);
  else speed_ = std::max(allowed, speed_ - braking * dt);

  // Move along the lane or the junction curve.
  float travel = speed_ * dt;
  rl::Vec3 target, heading;
  if (!turning_) {
    s_ += travel;
    const auto& l = lanes[lane_];
    if (s_ >= l.length) {
      if (nextLane_ < 0) nextLane_ = manager_->PickNext(lane_);
      JunctionCurve(lane_, nextLane_, p0_, p1_, p2_, turnLength_);
      // The overrun carries over to the curve, so no distance is lost. JunctionCurve must run
      // first because it sets turnLength_, which is at least 1 and safe to divide by.
      t_ = (s_ - l.length) / turnLength_;
      turning_ = true;
    }
  } else {
    t_ += travel / turnLength_;
  }
  // Tested after both branches, so a step that overruns a whole curve still lands on the next
  // lane. PickNext needs the new lane_, and s_ takes the rest: t_ = 1.02 on a 7 m curve gives 0.14
  // m.
  if (turning_ && t_ >= 1) {
    lane_ = nextLane_;
    nextLane_ = manager_->PickNext(lane_);
    s_ = (t_ - 1) * turnLength_;
    turning_ = false;
  }
  if (turning_) {
    target = Bezier(p0_, p1_, p2_, t_);
    heading = BezierTangent(p0_, p1_, p2_, t_);
  } else {
    target = manager_->LanePoint(lane_, s_);
    heading = lanes[lane_].direction;
  }

  // The ground under the car, for the cars the player can see closely.
  rl::GameObject* player = TheManager::handles.carObject.get();
  if (player && glm::distance(player->transform().position(), target) < detailRadius) {
    rl::RaycastFilter filter;
    filter.ignoreBody = body_.get();
    rl::RaycastHit hit;
    ++groundCasts_;
    // The path lies at y = 0, so the ray covers heights from 2 down to -2. The car's own body is
    // ignored, as the ray would otherwise hit it; on a miss the last groundY_ stays.
    if (rl::PhysicsWorld::Of(engine()).Raycast(target + rl::Vec3(0, 2, 0), {0, -1, 0}, 4, filter, &hit))
      groundY_ = hit.point.y;
  } else {
    groundY_ = 0;
  }
  target.y = groundY_;
  const rl::Quat rotation = Heading(glm::length(heading) > 1e-4f ? glm::normalize(heading) : forward);
  if (rl::Rigidbody* b = body_.get()) {
    b->MovePosition(target);
    b->MoveRotation(rotation);
  } else {
    transform().SetPosition(target);
    transform().SetRotation(rotation);
  }
}

}  // namespace redline
