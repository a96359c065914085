// wheel_collider.cpp — the ray-cast wheel: suspension, tyre forces and wheel spin.
//
// Sections: lifecycle · simulation · readings · fields
#include "platform/physics/wheel_collider.h"

#include <algorithm>
#include <vector>
#include <cmath>

#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/tyre_solver.h"
#include "platform/physics/wheel_friction_curve.h"

namespace rl {
namespace {
constexpr float kTwoPi = 6.28318530718f;
// Finish applies the same cap on the ground. With a 0.35 m radius it equals 140 m/s.
constexpr float kMaxSpin = 400.f;  // rad/s, a free wheel never spins faster

// Brake torque stops the wheel, never turns it backwards.
float ApplyBrake(float omega, float brakeTorque, float inertia, float dt) {
  // The most speed the brake can take off in one step. 3000 N·m on an inertia of 1.2 over 0.02 s
  // is 50 rad/s, so a wheel at 80 drops to 30 and one at 40 stops at 0.
  const float dw = std::max(0.f, brakeTorque) / inertia * dt;
  if (std::fabs(omega) <= dw) return 0;
  return omega - std::copysign(dw, omega);
}
}  // namespace

// ---- lifecycle -------------------------------------------------------------------------------

WheelCollider::WheelCollider() = default;

WheelCollider::~WheelCollider() {
  // A wheel destroyed while still registered must leave the world, which would otherwise keep a
  // pointer to a dead object.
  if (world_) world_->RemoveWheel(this);
}

void WheelCollider::OnEnable() {
  if (gameObject()->scene()) PhysicsWorld::Of(gameObject()->scene()->engine()).AddWheel(this);
}

void WheelCollider::OnDisable() {
  if (world_) world_->RemoveWheel(this);
  // A disabled wheel reports no ground hit and is posed at full droop, while its spin and angle
  // are kept.
  SetAirborne();
}

Rigidbody* WheelCollider::FindBody() const {
  // The remembered body counts only while it sits on this object or an ancestor, so moving the
  // wheel to another parent triggers a new search upwards, which takes the nearest body.
  if (Rigidbody* rb = body_.get())
    if (rb->gameObject() == gameObject() || gameObject()->IsDescendantOf(rb->gameObject())) return rb;
  body_.reset();
  for (GameObject* o = gameObject(); o; o = o->parent())
    if (auto* rb = o->GetComponent<Rigidbody>()) {
      body_ = rb;
      return rb;
    }
  return nullptr;
}

void WheelCollider::SetAirborne() {
  grounded_ = false;
  compression_ = 0;
}

// ---- simulation ------------------------------------------------------------------------------

void WheelCollider::SimulateBody(PhysicsWorld& world, Rigidbody& body, std::span<WheelCollider* const> wheels,
                                 float dt) {
  // Reused from step to step: no allocation once warm.
  static thread_local std::vector<TyreContact> contacts;
  static thread_local std::vector<WheelCollider*> grounded;
  // The two lists run in parallel: contacts[i] belongs to grounded[i], so they must be cleared and
  // filled together.
  contacts.clear();
  grounded.clear();
  // Ground, suspension and wheel spin first: the suspension's push is part of what the
  // tyre solve sees.
  for (WheelCollider* w : wheels) {
    TyreContact c;
    // An airborne wheel has already finished its step inside Sense and takes no part in the solve.
    if (!w->Sense(world, body, dt, c)) continue;
    contacts.push_back(c);
    grounded.push_back(w);
  }
  // Finish reads the forces and slips (fx, fy, kappa, alpha), which Sense does not fill, so the
  // solve has to run between the two.
  SolveTyres(*PhysicsAccess::State(body).body, contacts, dt);
  for (size_t i = 0; i < grounded.size(); ++i) grounded[i]->Finish(body, contacts[i], dt);
}

bool WheelCollider::Sense(PhysicsWorld& world, Rigidbody& body, float dt, TyreContact& c) {
  const Pose pose = WorldPoseOf(transform());
  const Quat rot = pose.rotation;
  const Vec3 up = rot * Vec3(0, 1, 0);
  // Only center follows the object's scale; radius and travel are used as world lengths.
  const Vec3 top = pose.position + rot * (pose.scale * center);
  const float travel = std::max(0.f, suspensionDistance);
  const float r = std::max(0.01f, radius);
  const float inertia = Inertia();
  // Each wheel carries an equal part of the mass, wherever it sits: 1500 kg on four wheels is 375
  // kg each.
  const int share = std::max(1, PhysicsAccess::State(body).wheelCount);
  sprungMass_ = std::max(body.mass, 1e-3f) / float(share);

  RaycastFilter filter;
  filter.layerMask = layerMask;
  // The ray starts at the car itself, so without this it could hit the car's own colliders.
  filter.ignoreBody = &body;
  // The ray writes straight into the member because Finish needs the same hit later in the step.
  RaycastHit& rh = pendingHit_;
  if (!world.Raycast(top, -up, travel + r, filter, &rh)) {
    // In the air: the motor and brake turn the wheel freely.
    SetAirborne();
    omega_ += motorTorque / inertia * dt;
    // The share removed is capped at 1, so strong damping stops the wheel but cannot reverse it.
    // The 0.05 term slows a wheel by about 5 % per second even with no damping set.
    omega_ -= omega_ * std::min(1.f, (wheelDampingRate + 0.05f * inertia) * dt / inertia);
    omega_ = std::clamp(ApplyBrake(omega_, brakeTorque, inertia, dt), -kMaxSpin, kMaxSpin);
    spinAngle_ = std::fmod(spinAngle_ + omega_ * dt, kTwoPi);
    return false;
  }
  grounded_ = true;
  pendingUp_ = up;

  // Suspension: spring about the target point, damper, and the wheel's share of the weight.
  const float rawCompression = travel + r - rh.distance;
  // With 0.2 m of travel, a 0.35 m radius and ground at 0.3 m, the raw compression is 0.25: the
  // spring takes 0.2 and the bump stop 0.05.
  const float over = std::max(0.f, rawCompression - travel);  // past the bump stop
  compression_ = std::min(rawCompression, travel);
  const Vec3 groundVelocity = rh.rigidbody ? rh.rigidbody->GetPointVelocity(rh.point) : Vec3(0);
  const Vec3 rel = body.GetPointVelocity(rh.point) - groundVelocity;
  // Positive while the body sinks towards the ground, so the damper adds load then and takes it
  // away on the rebound.
  const float compressionSpeed = -glm::dot(rel, up);
  const Vec3 g = world.gravity();
  // Adding the weight outright makes the spring rest at its target: at that compression and
  // standing still, the load is exactly the weight, whatever the stiffness.
  const float weight = sprungMass_ * std::max(0.f, -glm::dot(up, g));
  const float target = std::clamp(suspensionSpring.targetPosition, 0.f, 1.f) * travel;
  float load = suspensionSpring.spring * (compression_ - target) + suspensionSpring.damper * compressionSpeed + weight;
  if (over > 0)
    load += 20.f * suspensionSpring.spring * over + 2.f * suspensionSpring.damper * std::max(0.f, compressionSpeed);
  // The ground can push the wheel but never pull it down, even when a fast rebound makes the sum
  // negative.
  load = std::max(0.f, load);
  const Vec3 push = up * load;
  body.AddForceAtPosition(push, rh.point);
  if (rh.rigidbody && rh.rigidbody != &body && !rh.rigidbody->isKinematic)
    rh.rigidbody->AddForceAtPosition(-push, rh.point);

  // Tyre frame on the ground.
  const Vec3 n = rh.normal;
  const Quat steer = glm::angleAxis(glm::radians(steerAngle), up);
  Vec3 f = steer * (rot * Vec3(0, 0, 1));
  // Taking out the part along the normal lays the heading flat on the ground, so tyre forces act
  // along the slope and not into it.
  f -= n * glm::dot(f, n);
  // A wheel pointing straight into the surface has no heading left to normalize, so it is rebuilt
  // from the axle direction and the normal.
  if (glm::length(f) < 1e-4f) f = glm::cross(rot * Vec3(1, 0, 0), n);
  f = glm::normalize(f);

  // How the wheel would turn this step without the road: motor and damping, then the brake
  // (rolling resistance counts as a little brake), which stops it but never turns it back.
  // A wheel the brake stops may stay held; the tyre solve checks the road can't turn it.
  const float free = omega_ + (motorTorque - wheelDampingRate * omega_) / inertia * dt;
  const float brake = std::max(0.f, brakeTorque) + rollingResistance * load * r;
  const float hold = brake / inertia * dt;
  c.locked = std::fabs(free) <= hold;
  // What is left of the brake after stopping the wheel. With 3000 N·m, an inertia of 1.2, a free
  // speed of 20 rad/s and a 0.02 s step, stopping takes 1200 and 1800 remains to resist the road.
  c.holdTorque = c.locked ? brake - inertia * std::fabs(free) / dt : 0.f;
  c.omegaTarget = c.locked ? 0.f : free - std::copysign(hold, free);
  c.point = rh.point;
  c.forward = f;
  // On level ground with the car facing +z this points to +x, so a positive fy pushes the car to
  // its right.
  c.side = glm::cross(n, f);
  c.groundVelocity = groundVelocity;
  c.load = load;
  c.radius = r;
  c.inertia = inertia;
  // The contact points at the wheel's own curves, so the wheel must stay alive until the solve is
  // done.
  c.forwardCurve = &forwardFriction;
  c.sideCurve = &sidewaysFriction;
  return true;
}

void WheelCollider::Finish(Rigidbody& body, const TyreContact& c, float dt) {
  const RaycastHit& rh = pendingHit_;
  const float inertia = Inertia();
  // Wheel spin: motor, the road's reaction, damping, then brake and rolling resistance.
  omega_ += (motorTorque - c.fx * c.radius - wheelDampingRate * omega_) / inertia * dt;
  // The brake sum must match the one in Sense, or the spin here would disagree with what the tyre
  // solve assumed.
  omega_ = ApplyBrake(omega_, std::max(0.f, brakeTorque) + rollingResistance * c.load * c.radius, inertia, dt);
  omega_ = std::clamp(omega_, -kMaxSpin, kMaxSpin);
  spinAngle_ = std::fmod(spinAngle_ + omega_ * dt, kTwoPi);

  const Vec3 force = c.forward * c.fx + c.side * c.fy;
  // Raising the point shortens the lever arm to the centre of mass and so reduces roll and pitch:
  // 0.2 m up, under a centre 0.5 m high, leaves 0.3 m.
  body.AddForceAtPosition(force, c.point + pendingUp_ * forceAppPointDistance);
  if (rh.rigidbody && rh.rigidbody != &body && !rh.rigidbody->isKinematic)
    rh.rigidbody->AddForceAtPosition(-force, c.point);

  // The reading is stored only after the solve, so code that runs before the wheels, such as the
  // traction control in DriveWheels, sees the previous step's load and slip.
  hit_.point = c.point;
  hit_.normal = rh.normal;
  hit_.forwardDir = c.forward;
  hit_.sidewaysDir = c.side;
  hit_.force = c.load;
  hit_.forwardSlip = c.kappa;
  hit_.sidewaysSlip = c.alpha;
  hit_.collider = rh.collider;
}

// A solid disc: 20 kg at 0.35 m gives 1.225 kg·m². The floor keeps the divisions by inertia
// finite.
float WheelCollider::Inertia() const { return std::max(0.5f * mass * radius * radius, 0.01f); }

// ---- readings ----------------------------------------------------------------------------------

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  // On false the caller's hit is left as it was.
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

float WheelCollider::rpm() const { return omega_ * 60.f / kTwoPi; }

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
  const Pose pose = WorldPoseOf(transform());
  const Vec3 up = pose.rotation * Vec3(0, 1, 0);
  const Vec3 top = pose.position + pose.rotation * (pose.scale * center);
  // The wheel centre hangs the full travel below the top when airborne and rises by the
  // compression.
  position = top - up * (std::max(0.f, suspensionDistance) - compression_);
  // Camber leans the top outwards: away from the body's centre line.
  float side = 1;
  if (Rigidbody* rb = FindBody()) {
    const Pose b = WorldPoseOf(rb->transform());
    // A positive turn about z tips the top towards −x, so wheels on the right need the opposite
    // sign.
    side = glm::dot(position - b.position, b.rotation * Vec3(1, 0, 0)) < 0 ? 1.f : -1.f;
  }
  // The rightmost turn applies first: spin about the axle, then camber, then steering. In another
  // order the spin would make a cambered wheel wobble.
  rotation = pose.rotation * glm::angleAxis(glm::radians(steerAngle), Vec3(0, 1, 0)) *
             glm::angleAxis(glm::radians(camber) * side, Vec3(0, 0, 1)) * glm::angleAxis(spinAngle_, Vec3(1, 0, 0));
}

// ---- fields --------------------------------------------------------------------------------------

void WheelCollider::Load(const nlohmann::json& j, TemplateContext& ctx) {
  FieldReader r(j, ctx, *gameObject());
  r.Float("radius", radius, 0.01f, 10);
  r.Float("mass", mass, 0.01f, 1e4f);
  r.Float("wheelDampingRate", wheelDampingRate, 0, 1e5f);
  r.Float("suspensionDistance", suspensionDistance, 0, 10);
  r.Float("forceAppPointDistance", forceAppPointDistance, -10, 10);
  r.Vec3("center", center);
  r.Float("camber", camber, -90, 90);
  r.Mask("layerMask", layerMask);
  r.Float("rollingResistance", rollingResistance, 0, 100);
  FieldReader spring = r.Section("suspensionSpring");
  spring.Float("spring", suspensionSpring.spring, 0, 1e8f);
  spring.Float("damper", suspensionSpring.damper, 0, 1e7f);
  // A share of the travel, not metres: 0.5 with 0.2 m of travel rests at 0.1 m of compression.
  spring.Float("targetPosition", suspensionSpring.targetPosition, 0, 1);
  FieldReader forward = r.Section("forwardFriction");
  ReadFrictionCurve(forward, forwardFriction);
  FieldReader sideways = r.Section("sidewaysFriction");
  ReadFrictionCurve(sideways, sidewaysFriction);
}

}  // namespace rl
