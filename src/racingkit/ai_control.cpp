// ai_control.cpp — the computer's driver: desired speed, aim, throttle and steering, contacts
// and the look at cars ahead.
//
// Sections: set-up · each step · desired speed · other cars · fields
#include "racingkit/ai_control.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/noise.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/engine/field_reader.h"
#include "racingkit/car_engine.h"
#include "racingkit/kit_math.h"
#include "racingkit/route_speed_profile.h"
#include "racingkit/track_manager.h"
#include "racingkit/waypoint_manager.h"

namespace redline::racingkit {

// ---- set-up --------------------------------------------------------------------------------------

void AiControl::Awake() {
  // Drives a car towards a moving target by turning speed and direction errors into pedal and
  // steering input at each fixed step. FixedUpdate() first lets WatchContacts() and
  // WatchCarsAhead() look at the other cars, then takes a wanted speed from DesiredSpeed() and
  // steers at a point beside the target. The two watchers act only through the shared
  // _avoidOtherCar fields and _avoidPathOffset, which hold a slowdown, a sideways offset and the
  // time they run out. Contacts are watched first because they take precedence over cars merely
  // seen nearby.
  car_ = gameObject()->GetComponent<CarEngine>();
  tracker_ = gameObject()->GetComponent<TrackManager>();
  // The draw is the car's own: the same car wanders the same way in every race.
  uint32_t seed = uint32_t(std::hash<std::string>()(gameObject()->name())) | 1u;
  // The rounds spread the name's hash over the high bits, which the next line uses: the top 24
  // bits become a noise coordinate from 0 up to, but not including, 100.
  for (int k = 0; k < 3; ++k) seed = seed * 1664525u + 1013904223u;
  _randomPerlin = 100.f * float(seed >> 8) / float(1u << 24);
}

void AiControl::SetTarget(rl::GameObject* target) {
  _target = target;
  // Driving needs both a target and this flag; reaching the target can clear it, and setting a
  // target again restarts the car.
  _start = true;
}

// ---- each step -----------------------------------------------------------------------------------

void AiControl::FixedUpdate() {
  CarEngine* car = car_.get();
  if (!car) return;
  rl::GameObject* target = _target.get();
  if (!target || !_start) {
    // Zero input is sent at each idle step, so the car doesn't keep the last pedal and steering
    // values.
    desiredSpeed_ = steer_ = accel_ = 0;
    car->GetInput(0, 0, 0, 0);
    return;
  }
  const rl::Engine& e = engine();
  const double now = e.time().time;
  const float t = float(now);
  rl::Rigidbody* body = car->body();
  const rl::Vec3 velocity = body ? body->velocity() : rl::Vec3(0);
  const float speed = car->CurrentSpeed();

  // Must run before WatchCarsAhead(), which stands back when a contact has just been recorded, and
  // before the avoidance fields are read below.
  WatchContacts(*car, now);
  if (_watchCarsAhead) WatchCarsAhead(*car, now);

  // Travel direction: where the car goes once it goes at all, else where it points.
  const rl::Vec3 travel = speed > car->_topSpeed * 0.1f ? velocity : transform().forward();
  float s = DesiredSpeed(*car, travel);

  // Offsets run along the target's right, not the car's, so the aim point shifts across the
  // target's heading however the car is turned.
  const rl::Vec3 right = target->transform().right();
  rl::Vec3 offset;
  if (now < _avoidOtherCarTime) {
    s *= _avoidOtherCarSlowdown;
    offset = right * _avoidPathOffset;
  } else {
    // Noise of 0.5 means no offset; with a wander distance of 3, noise of 0.75 aims 1.5 to the
    // right.
    offset = right * (_lateralWanderDistance * (2.f * rl::PerlinNoise(t * _lateralWanderSpeed, _randomPerlin) - 1.f));
  }

  // Braking and accelerating have separate gains: at 90 with 100 wanted, an acceleration gain of
  // 0.04 gives 0.4 of full input.
  const float k = s < speed ? _brakeSensitivity : _accelSensitivity;
  // The wander only weakens the input: an amount of 0.1 with noise of 0.5 scales it by 0.95. It
  // applies to braking too.
  const float a =
      std::clamp(k * (s - speed), -1.f, 1.f) *
      (1.f - _accelWanderAmount + rl::PerlinNoise(t * _accelWanderSpeed, _randomPerlin) * _accelWanderAmount);

  // In the car's own space the angle to the aim point is 0 straight ahead and positive to the
  // right. A point at x 5, z 5 is 45 degrees off, and a sensitivity of 0.01 makes that 0.45 of
  // full steering.
  const rl::Vec3 local = transform().InverseTransformPoint(target->transform().position() + offset);
  const float steer = std::clamp(glm::degrees(std::atan2(local.x, local.z)) * _steerSensitivity, -1.f, 1.f);

  desiredSpeed_ = s;
  steer_ = steer;
  accel_ = a;
  car->GetInput(steer, a, a, 0);
  // The distance is to the offset aim point, not the target itself. This step's input has already
  // been sent; the zero input starts with the next step.
  if (_StopWhenTargetReached && glm::length(local) < _reachTargetThreshold) _start = false;
}

// ---- desired speed -------------------------------------------------------------------------------

float AiControl::DesiredSpeed(const CarEngine& car, const rl::Vec3& travel) {
  // The result is in the unit of _topSpeed and CurrentSpeed(). The target is used unchecked below,
  // so callers must have one, as FixedUpdate() ensures.
  const float top = car._topSpeed;
  const rl::Rigidbody* body = car.body();
  const float turning = (body ? glm::length(body->angularVelocity()) : 0.f) * _cautiousAngularVelocityFactor;
  const rl::GameObject* target = _target.get();
  switch (_brakeCondition) {
    case BrakeCondition::NeverBrake: return top;
    case BrakeCondition::TargetDirectionDiference: {
      const float angle = Angle(target->transform().forward(), travel);
      const float c = InverseLerp(0, _cautiousMaxAngle, std::max(turning, angle));
      // `c` is the share of caution: a top speed of 100, a factor of 0.4 and c of 0.5 give 70.
      return Lerp(top, top * _cautiousSpeedFactor, c);
    }
    case BrakeCondition::TargetDistance: {
      const float distance = glm::length(target->transform().position() - transform().position());
      // The second range runs backwards, so caution grows from 0 at _cautiousMaxDistance to 1 at
      // the target. The stronger of spin and nearness decides.
      const float c =
          std::max(InverseLerp(0, _cautiousMaxAngle, turning), InverseLerp(_cautiousMaxDistance, 0, distance));
      return Lerp(top, top * _cautiousSpeedFactor, c);
    }
    case BrakeCondition::RouteSpeed: {
      const TrackManager* tracker = tracker_.get();
      RouteSpeedProfile* profile = _speedProfile.get();
      // The profile is looked up on the tracker's route once and then kept in _speedProfile; a
      // profile set by Load() takes precedence. Until one is found the car drives at top speed.
      if (!profile && tracker)
        if (WaypointManager* route = tracker->_waypointManager.get())
          _speedProfile = profile = route->gameObject()->GetComponent<RouteSpeedProfile>();
      if (!tracker || !profile) return top;
      const float metresPerSecond = car.CurrentSpeed() / CarEngine::kMphFactor;
      // The look-ahead is a time, so the distance grows with speed: at 40 m/s and 1.5 seconds the
      // profile is read 60 m further on.
      const float ahead = tracker->_progressDistance + metresPerSecond * _speedLookAhead;
      return std::min(top, profile->SpeedAt(ahead) * CarEngine::kMphFactor);
    }
  }
  return top;
}

// ---- other cars ----------------------------------------------------------------------------------

namespace {

// An oriented box in world space: unit axes, with half sizes measured along them.
struct Box {
  rl::Vec3 centre;
  rl::Vec3 axis[3];
  rl::Vec3 half;
};

// Returns false and leaves `out` untouched when the car has no body box.
bool BoxOf(const CarEngine& car, float margin, Box& out) {
  const rl::GameObject* o = car.gameObject();
  const rl::BoxCollider* box = car.bodyBox();
  if (!box) return false;
  const rl::Transform& t = o->transform();
  const rl::Quat q = t.rotation();
  // Absolute, because a mirrored scale would otherwise give negative half sizes and break the
  // overlap sums.
  const rl::Vec3 scale = glm::abs(t.lossyScale());
  out.centre = t.TransformPoint(box->center());
  out.axis[0] = q * rl::Vec3(1, 0, 0);
  out.axis[1] = q * rl::Vec3(0, 1, 0);
  out.axis[2] = q * rl::Vec3(0, 0, 1);
  // The margin is added after scaling, so it is in world units and widens each side by that much.
  out.half = box->size() * scale * 0.5f + rl::Vec3(margin);
  return true;
}

// Separating-axis test of two oriented boxes.
bool Overlap(const Box& a, const Box& b) {
  const rl::Vec3 d = b.centre - a.centre;
  auto separated = [&](const rl::Vec3& axis) {
    const float len = glm::length(axis);
    // Parallel edges have a zero cross product, which gives no direction to test and would divide
    // by zero; such an axis separates nothing.
    if (len < 1e-6f) return false;
    const rl::Vec3 n = axis / len;
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += a.half[i] * std::fabs(glm::dot(a.axis[i], n));
      rb += b.half[i] * std::fabs(glm::dot(b.axis[i], n));
    }
    // The boxes are apart on this axis when their centres are further apart than both projected
    // half widths together. Boxes that exactly meet count as overlapping.
    return std::fabs(glm::dot(d, n)) > ra + rb;
  };
  for (int i = 0; i < 3; ++i)
    if (separated(a.axis[i]) || separated(b.axis[i])) return false;
  // Face axes alone miss boxes that pass edge to edge, so the nine edge pairs are tested as well.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separated(glm::cross(a.axis[i], b.axis[j]))) return false;
  return true;
}

}  // namespace

// The tests go from cheap to costly, so most pairs of a spread-out field never reach the full box
// test. A car without a body box touches nothing.
bool AiControl::Touching(const CarEngine& a, const CarEngine& b, float margin) {
  // Cars ten metres apart are not touching (cheap, and nearly always so).
  const rl::Vec3 d = b.transform().position() - a.transform().position();
  if (glm::dot(d, d) > 100.f) return false;
  const rl::BoxCollider *boxA = a.bodyBox(), *boxB = b.bodyBox();
  if (!boxA || !boxB) return false;
  // Nor are cars further apart than their boxes reach (scaled as the cars are).
  auto reachOf = [](const CarEngine& car, const rl::BoxCollider& box) {
    // Bounds the box by a sphere around the car's origin, using the largest scale so that it can't
    // come out too small. A 2 x 1 x 4 box centred 0.5 from the origin reaches about 2.29 + 0.5 =
    // 2.79.
    const rl::Vec3 s = glm::abs(car.transform().lossyScale());
    return (glm::length(box.size() * 0.5f) + glm::length(box.center())) * std::max({s.x, s.y, s.z});
  };
  const float apart = reachOf(a, *boxA) + reachOf(b, *boxB) + 2 * margin;
  if (glm::dot(d, d) > apart * apart) return false;
  Box ba, bb;
  if (!BoxOf(a, margin, ba) || !BoxOf(b, margin, bb)) return false;
  return Overlap(ba, bb);
}

void AiControl::WatchContacts(const CarEngine& car, double now) {
  bool touching = false;
  for (const CarEngine* other : CarEngine::All()) {
    if (other == &car || !Touching(car, *other) || !other->isActiveAndEnabled()) continue;
    touching = true;
    const rl::Vec3 local = transform().InverseTransformPoint(other->transform().position());
    // Renewed at each step of contact, so avoidance lasts one second beyond the last touch. With
    // several cars touching, the last one in the list sets the slowdown and side.
    _avoidOtherCarTime = now + 1.0;
    // Only the car behind gives way: it halves its wanted speed while the one in front keeps its
    // own.
    _avoidOtherCarSlowdown = local.z > 0 ? 0.5f : 1.f;
    _avoidPathOffset = -_lateralWanderDistance * Sign(local.x);
  }
  // Counts steps with contact, not cars: touching two at once adds one.
  if (touching) ++contactSteps_;
}

void AiControl::WatchCarsAhead(const CarEngine& car, double now) {
  // A contact sets the time to now + 1.0, so this returns for the first 0.4 seconds after it. The
  // now + 0.4 set below never passes this test, so sightings are refreshed at each step.
  if (now < _avoidOtherCarTime - 0.6) return;  // a contact's avoidance runs its course
  const rl::Rigidbody* body = car.body();
  if (!body) return;
  const rl::Vec3 position = transform().position();
  const rl::Vec3 forward = transform().forward(), right = transform().right();
  const rl::Vec3 velocity = body->velocity();
  const float ownSpeed = glm::dot(velocity, forward);
  float slowdown = 1, offset = 0;
  bool seen = false;
  for (const CarEngine* other : CarEngine::All()) {
    if (other == &car || !other->isActiveAndEnabled()) continue;
    const rl::Vec3 rel = other->transform().position() - position;
    if (glm::dot(rel, rel) > 60.f * 60.f) continue;
    const rl::Rigidbody* ob = other->body();
    if (!ob) continue;
    const float ahead = glm::dot(rel, forward), side = glm::dot(rel, right);
    const float otherSpeed = glm::dot(ob->velocity(), forward);
    const float closing = ownSpeed - otherSpeed;
    // Positions and speeds are all measured along this car's own forward and right, so a car
    // crossing the lane counts only by its speed along it.
    if (ahead > 0 && std::fabs(side) < _laneHalfWidth) {
      // In the lane ahead: met within _carAheadTime of closing, or close behind it already.
      const float reach = 5.f + std::max(0.f, closing) * _carAheadTime;
      if (ahead > reach) continue;
      // Below a speed of 1 the ratio would be meaningless or divide by zero, so no slowdown is
      // taken; above it the floor of 0.3 keeps the car moving behind a stopped one.
      const float pace = ownSpeed > 1.f ? std::clamp(otherSpeed / ownSpeed, 0.3f, 1.f) : 1.f;
      // Keep a car's length: the nearer, the more of its pace is taken.
      const float gapShare = InverseLerp(5.f, reach, ahead);
      // Own speed 30, the other's 20, reach 25 and a gap of 15 give a pace of 0.67 and a gap share
      // of 0.5, squared to 0.25, so the slowdown is 0.75. The strongest slowdown among the cars
      // seen is kept, while the offset is that of the last one.
      slowdown = std::min(slowdown, Lerp(pace, 1.f, gapShare * gapShare));
      // A car dead ahead has no side, so the choice falls to passing on the left rather than not
      // moving over.
      offset = -_lateralWanderDistance * (side != 0 ? Sign(side) : 1.f);
      seen = true;
    } else if (std::fabs(ahead) < 5.f && std::fabs(side) < 2.f * _laneHalfWidth) {
      // Alongside: hold away from it, and the car that is behind gives way, dropping in behind
      // rather than turning in beside it.
      offset = -_lateralWanderDistance * Sign(side);
      if (ahead > 0) slowdown = std::min(slowdown, _yieldSlowdown);
      seen = true;
    }
  }
  // With nobody near, the fields are left as they are and an earlier avoidance simply runs out.
  if (!seen) return;
  _avoidOtherCarTime = now + 0.4;
  _avoidOtherCarSlowdown = slowdown;
  _avoidPathOffset = offset;
}

// ---- fields --------------------------------------------------------------------------------------

void AiControl::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader r(data, context, *gameObject());
  r.Enum(
      "_brakeCondition", _brakeCondition,
      [](std::string_view s) -> std::optional<BrakeCondition> {
        if (s == "NeverBrake") return BrakeCondition::NeverBrake;
        if (s == "TargetDirectionDiference") return BrakeCondition::TargetDirectionDiference;
        if (s == "TargetDistance") return BrakeCondition::TargetDistance;
        if (s == "RouteSpeed") return BrakeCondition::RouteSpeed;
        return std::nullopt;
      },
      "brake condition");
  r.Float("_cautiousSpeedFactor", _cautiousSpeedFactor);
  r.Float("_cautiousMaxAngle", _cautiousMaxAngle);
  r.Float("_cautiousMaxDistance", _cautiousMaxDistance);
  r.Float("_cautiousAngularVelocityFactor", _cautiousAngularVelocityFactor);
  r.Float("_steerSensitivity", _steerSensitivity);
  r.Float("_accelSensitivity", _accelSensitivity);
  r.Float("_brakeSensitivity", _brakeSensitivity);
  r.Float("_lateralWanderDistance", _lateralWanderDistance);
  r.Float("_lateralWanderSpeed", _lateralWanderSpeed);
  r.Float("_accelWanderAmount", _accelWanderAmount);
  r.Float("_accelWanderSpeed", _accelWanderSpeed);
  r.Bool("_StopWhenTargetReached", _StopWhenTargetReached);
  r.Float("_reachTargetThreshold", _reachTargetThreshold);
  // Sets the target without touching _start, unlike SetTarget(). Without the key the present
  // target stays.
  if (r.Has("_target")) _target = r.Object("_target");
  if (r.Has("_speedProfile")) _speedProfile = r.ComponentAt<RouteSpeedProfile>("_speedProfile");
  r.Float("_speedLookAhead", _speedLookAhead);
  r.Bool("_watchCarsAhead", _watchCarsAhead);
  r.Float("_yieldSlowdown", _yieldSlowdown, 0.f, 1.f);
  r.Float("_carAheadTime", _carAheadTime);
  r.Float("_laneHalfWidth", _laneHalfWidth);
}

}  // namespace redline::racingkit
