// wheel_collider.cpp — the ray-cast wheel: suspension, tyre forces and wheel spin.
//
// Sections: lifecycle · simulation · readings · fields
#include "platform/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_json.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/wheel_friction_curve.h"

namespace rl {
namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr float kMaxSpin = 400.f;         // rad/s, a free wheel never spins faster
constexpr float kSlipReferenceSpeed = 1.f;  // m/s: slips are measured against at least this speed
constexpr float kRelax = 0.8f;  // share of the slip a tyre may take out in one step

float ClampMagnitude(float v, float limit) { return std::clamp(v, -limit, limit); }

// Brake torque stops the wheel, never turns it backwards.
float ApplyBrake(float omega, float brakeTorque, float inertia, float dt) {
  const float dw = std::max(0.f, brakeTorque) / inertia * dt;
  if (std::fabs(omega) <= dw) return 0;
  return omega - std::copysign(dw, omega);
}
}  // namespace

// ---- lifecycle -------------------------------------------------------------------------------

WheelCollider::WheelCollider() = default;

WheelCollider::~WheelCollider() {
  if (world_) world_->RemoveWheel(this);
}

void WheelCollider::OnEnable() {
  if (gameObject()->scene()) PhysicsWorld::Of(gameObject()->scene()->engine()).AddWheel(this);
}

void WheelCollider::OnDisable() {
  if (world_) world_->RemoveWheel(this);
  SetAirborne();
}

Rigidbody* WheelCollider::FindBody() const {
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

void WheelCollider::Simulate(PhysicsWorld& world, Rigidbody& body, float dt) {
  const Pose pose = WorldPoseOf(transform());
  const Quat rot = pose.rotation;
  const Vec3 up = rot * Vec3(0, 1, 0);
  const Vec3 top = pose.position + rot * (pose.scale * center);
  const float travel = std::max(0.f, suspensionDistance);
  const float r = std::max(0.01f, radius);
  const float inertia = std::max(0.5f * mass * r * r, 0.01f);
  const int share = std::max(1, PhysicsAccess::State(body).wheelCount);
  sprungMass_ = std::max(body.mass, 1e-3f) / float(share);

  RaycastFilter filter;
  filter.layerMask = layerMask;
  filter.ignoreBody = &body;
  RaycastHit rh;
  if (!world.Raycast(top, -up, travel + r, filter, &rh)) {
    // In the air: the motor and brake turn the wheel freely.
    SetAirborne();
    omega_ += motorTorque / inertia * dt;
    omega_ -= omega_ * std::min(1.f, (wheelDampingRate + 0.05f * inertia) * dt / inertia);
    omega_ = std::clamp(ApplyBrake(omega_, brakeTorque, inertia, dt), -kMaxSpin, kMaxSpin);
    spinAngle_ = std::fmod(spinAngle_ + omega_ * dt, kTwoPi);
    return;
  }
  grounded_ = true;

  // Suspension: spring about the target point, damper, and the wheel's share of the weight.
  const float rawCompression = travel + r - rh.distance;
  const float over = std::max(0.f, rawCompression - travel);  // past the bump stop
  compression_ = std::min(rawCompression, travel);
  const Vec3 groundVelocity = rh.rigidbody ? rh.rigidbody->GetPointVelocity(rh.point) : Vec3(0);
  const Vec3 rel = body.GetPointVelocity(rh.point) - groundVelocity;
  const float compressionSpeed = -glm::dot(rel, up);
  const Vec3 g = world.gravity();
  const float gLen = glm::length(g);
  const float weight = gLen > 0 ? sprungMass_ * std::max(0.f, -glm::dot(up, g)) : 0.f;
  const float target = std::clamp(suspensionSpring.targetPosition, 0.f, 1.f) * travel;
  float load = suspensionSpring.spring * (compression_ - target) + suspensionSpring.damper * compressionSpeed + weight;
  if (over > 0) load += 20.f * suspensionSpring.spring * over + 2.f * suspensionSpring.damper * std::max(0.f, compressionSpeed);
  load = std::max(0.f, load);

  // Tyre frame on the ground.
  const Vec3 n = rh.normal;
  const Quat steer = glm::angleAxis(glm::radians(steerAngle), up);
  Vec3 f = steer * (rot * Vec3(0, 0, 1));
  f -= n * glm::dot(f, n);
  if (glm::length(f) < 1e-4f) f = glm::cross(rot * Vec3(1, 0, 0), n);
  f = glm::normalize(f);
  const Vec3 s = glm::cross(n, f);
  const float vLong = glm::dot(rel, f);
  const float vLat = glm::dot(rel, s);

  // Slips, and the tyre forces they give.
  const float u = omega_ * r - vLong;  // slip speed of the tread against the ground
  const float ref = std::max(std::fabs(vLong), kSlipReferenceSpeed);
  const float kappa = u / ref;
  const float alpha = std::atan2(vLat, ref);
  const float exF = std::max(forwardFriction.extremumSlip, 1e-3f);
  const float exS = std::max(sidewaysFriction.extremumSlip, 1e-3f);
  const float sx = kappa / exF, sy = alpha / exS;
  const float combined = std::sqrt(sx * sx + sy * sy);
  float fx = 0, fy = 0;
  if (combined > 1e-6f) {
    fx = sx / combined * forwardFriction.Evaluate(combined * exF) * load;
    fy = -sy / combined * sidewaysFriction.Evaluate(combined * exS) * load;
  }
  // Never more than what stops the slip within this step (keeps low speeds stable). The
  // body's give at the contact point counts its turning too; the wheels of a body push one
  // after the other, each seeing the velocity the ones before it left.
  const btRigidBody& bt = *PhysicsAccess::State(body).body;
  const btVector3 at = ToBt(rh.point);
  const float giveX = float(share) * float(bt.computeImpulseDenominator(at, ToBt(f)));
  const float giveY = float(share) * float(bt.computeImpulseDenominator(at, ToBt(s)));
  fx = ClampMagnitude(fx, kRelax * std::fabs(u) / (dt * (r * r / inertia + giveX)));
  fy = ClampMagnitude(fy, kRelax * std::fabs(vLat) / (dt * giveY));
  const float roll = -std::copysign(std::min(rollingResistance * load, kRelax * std::fabs(vLong) / (dt * giveX)), vLong);

  // Wheel spin: motor, the ground's reaction, damping, then the brake.
  omega_ += (motorTorque - fx * r) / inertia * dt;
  omega_ -= omega_ * std::min(1.f, wheelDampingRate * dt / inertia);
  omega_ = std::clamp(ApplyBrake(omega_, brakeTorque, inertia, dt), -kMaxSpin, kMaxSpin);
  spinAngle_ = std::fmod(spinAngle_ + omega_ * dt, kTwoPi);

  // Push the car (and a moving ground, the other way).
  const Vec3 suspensionForce = up * load;
  const Vec3 tyreForce = f * (fx + roll) + s * fy;
  body.AddForceAtPosition(suspensionForce, rh.point);
  body.AddForceAtPosition(tyreForce, rh.point + up * forceAppPointDistance);
  if (rh.rigidbody && rh.rigidbody != &body && !rh.rigidbody->isKinematic)
    rh.rigidbody->AddForceAtPosition(-(suspensionForce + tyreForce), rh.point);

  if (getenv("WHEELDBG")) fprintf(stderr, "%s vLat=%.4f vLong=%.4f u=%.4f fx=%.1f fy=%.1f load=%.0f giveY=%.5f capY=%.1f\n", gameObject()->name().c_str(), vLat, vLong, u, fx, fy, load, giveY, kRelax * std::fabs(vLat) / (dt * giveY));
  hit_.point = rh.point;
  hit_.normal = n;
  hit_.forwardDir = f;
  hit_.sidewaysDir = s;
  hit_.force = load;
  hit_.forwardSlip = kappa;
  hit_.sidewaysSlip = alpha;
  hit_.collider = rh.collider;
}

// ---- readings ----------------------------------------------------------------------------------

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

float WheelCollider::rpm() const { return omega_ * 60.f / kTwoPi; }

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
  const Pose pose = WorldPoseOf(transform());
  const Vec3 up = pose.rotation * Vec3(0, 1, 0);
  const Vec3 top = pose.position + pose.rotation * (pose.scale * center);
  position = top - up * (std::max(0.f, suspensionDistance) - compression_);
  // Camber leans the top outwards: away from the body's centre line.
  float side = 1;
  if (Rigidbody* rb = FindBody()) {
    const Pose b = WorldPoseOf(rb->transform());
    side = glm::dot(position - b.position, b.rotation * Vec3(1, 0, 0)) < 0 ? 1.f : -1.f;
  }
  rotation = pose.rotation * glm::angleAxis(glm::radians(steerAngle), Vec3(0, 1, 0)) *
             glm::angleAxis(glm::radians(camber) * side, Vec3(0, 0, 1)) * glm::angleAxis(spinAngle_, Vec3(1, 0, 0));
}

// ---- fields --------------------------------------------------------------------------------------

void WheelCollider::Load(const nlohmann::json& j, TemplateContext&) {
  using physics_json::Read;
  Read(j, "radius", radius);
  Read(j, "mass", mass);
  Read(j, "wheelDampingRate", wheelDampingRate);
  Read(j, "suspensionDistance", suspensionDistance);
  Read(j, "forceAppPointDistance", forceAppPointDistance);
  Read(j, "center", center);
  Read(j, "camber", camber);
  Read(j, "layerMask", layerMask);
  Read(j, "rollingResistance", rollingResistance);
  if (auto it = j.find("suspensionSpring"); it != j.end()) {
    Read(*it, "spring", suspensionSpring.spring);
    Read(*it, "damper", suspensionSpring.damper);
    Read(*it, "targetPosition", suspensionSpring.targetPosition);
  }
  if (auto it = j.find("forwardFriction"); it != j.end()) ReadFrictionCurve(*it, forwardFriction);
  if (auto it = j.find("sidewaysFriction"); it != j.end()) ReadFrictionCurve(*it, sidewaysFriction);
}

}  // namespace rl
