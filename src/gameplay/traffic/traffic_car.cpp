/*
 * Moves one traffic car per physics step: FixedUpdate picks a speed from the free gap ahead,
 * advances either a distance along a lane or a parameter along a junction curve, and gives the
 * resulting pose to the body. Place must run first, because a car without a manager or a lane
 * stays idle. Cars see one another through the manager's per-frame list. A hit by the player's car
 * hands the body over to free physics until Place takes it back.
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

rl::Vec3 BezierTangent(const rl::Vec3& a, const rl::Vec3& b, const rl::Vec3& c, float t) {
  return (b - a) * (2 * (1 - t)) + (c - b) * (2 * t);
}

// Yaw only, from x and z, so the car stays level on slopes; a forward of (1, 0, 0) gives 90
// degrees.
rl::Quat Heading(const rl::Vec3& forward) {
  return rl::QuatFromEuler({0, glm::degrees(std::atan2(forward.x, forward.z)), 0});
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

// Serves new and recycled cars alike: it clears the turn and crash state and makes the body
// kinematic again. The curve fields may keep old values, since entering a junction rewrites them.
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
  // Child objects of the player's car count as the car. A wreck that is hit again does not restart
  // its timer.
  if (!crashed_ && car && other.other && (other.other == car || other.other->IsDescendantOf(car))) Crash();
}

void TrafficCar::Crash() {
  crashed_ = true;
  crashTimer_ = crashTime;
  if (rl::Rigidbody* b = body_.get()) {
    b->isKinematic = false;
    // The free body takes over the driving speed, so this must come before speed_ is zeroed.
    b->SetVelocity(transform().forward() * speed_);
    b->WakeUp();
  }
  speed_ = 0;
}

float TrafficCar::FreeRoadAhead(const rl::Vec3& position, const rl::Vec3& forward) const {
  // 1000 means an open road, as nothing beyond 40 m is considered.
  float nearest = 1000;
  const rl::Vec3 right(forward.z, 0, -forward.x);
  auto consider = [&](const rl::Vec3& p) {
    const rl::Vec3 rel = p - position;
    const float ahead = glm::dot(rel, forward);
    if (ahead <= 0 || ahead > 40) return;
    // With lanes 2.5 m either side of the centre line, oncoming cars pass about 5 m to the side
    // and are ignored.
    if (std::abs(glm::dot(rel, right)) > 2.4f) return;
    nearest = std::min(nearest, ahead);
  };
  for (TrafficCar* other : manager_->CarsThisFrame())
    if (other != this) consider(other->transform().position());
  if (rl::GameObject* car = TheManager::handles.carObject.get()) consider(car->transform().position());
  return nearest;
}

int TrafficCar::junction() const {
  // During a turn lane_ is still the lane being left, so its `to` is the junction. A wreck reports
  // -1 and does not hold up the others.
  if (!manager_ || !turning_ || crashed_) return -1;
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

  // Speed: cruise, or stop a car's length and a bit behind whatever is in the lane ahead.
  const float gap = FreeRoadAhead(position, forward) - (length + 3.5f);
  // With a length of 4.4, a car 17.9 m ahead leaves a gap of 10 and allows 9 m/s; at 7.9 m or less
  // the result is 0.
  float allowed = std::clamp(gap * 0.9f, 0.f, cruiseSpeed * (turning_ ? 0.6f : 1.f));
  if (!turning_) {
    const float toEnd = lanes[lane_].length - s_;
    // Aims to stop 1 m before the lane's end: 11 m away allows 9 m/s. Cars already turning skip
    // this check and clear the junction.
    if (toEnd < 25 && JunctionBusy(lanes[lane_].to)) allowed = std::min(allowed, std::max(0.f, toEnd - 1) * 0.9f);
  }
  if (speed_ < allowed)
    speed_ = std::min(allowed, speed_ + acceleration * dt);
  else
    speed_ = std::max(allowed, speed_ - braking * dt);

  // Move along the lane or the junction curve.
  float travel = speed_ * dt;
  rl::Vec3 target, heading;
  if (!turning_) {
    s_ += travel;
    const auto& l = lanes[lane_];
    if (s_ >= l.length) {
      nextLane_ = manager_->PickNext(lane_);
      const auto& n = lanes[nextLane_];
      p0_ = l.end;
      p2_ = n.start;
      if (std::abs(glm::dot(l.direction, n.direction)) > 0.9f) {
        // Lanes that are nearly parallel, either way round, get the midpoint, which makes the
        // curve a straight line.
        p1_ = (p0_ + p2_) * 0.5f;
      } else {
        // Projecting onto the old direction puts the control point at the corner, so the car
        // leaves along its old lane and, at a right angle, arrives along the new one.
        p1_ = p0_ + l.direction * glm::dot(p2_ - p0_, l.direction);
      }
      // The two legs stand in for the curve's length, and the 1 m floor keeps the divisions by it
      // finite.
      turnLength_ = std::max(1.f, glm::distance(p0_, p1_) + glm::distance(p1_, p2_));
      t_ = (s_ - l.length) / turnLength_;
      turning_ = true;
    }
  } else {
    t_ += travel / turnLength_;
  }
  if (turning_ && t_ >= 1) {
    lane_ = nextLane_;
    // The overshoot carries into the new lane: t_ of 1.05 on an 8 m turn starts it at 0.4 m.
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
    // Lane points have y = 0, so the ray covers heights from 2 to -2. A miss keeps the last ground
    // height.
    if (rl::PhysicsWorld::Of(engine()).Raycast(target + rl::Vec3(0, 2, 0), {0, -1, 0}, 4, filter, &hit))
      groundY_ = hit.point.y;
  } else {
    groundY_ = 0;
  }
  target.y = groundY_;
  // A curve tangent near zero cannot be normalized, so the car keeps its present direction.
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
