// rigidbody.cpp — the body component: its Bullet body, settings, forces and state.
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"

namespace rl {

// Wraps one Bullet body that is made with the component and outlives enabling and disabling. Mass,
// constraints and similar settings are plain fields; PushSettings compares them with the values
// last applied and passes on the differences, both before forces are added and when the world
// places or steps the body. Bullet's origin is the centre of mass while the transform's is the
// object's, so pose reads convert between the two. Moves are only stored here and are carried out
// by the next PhysicsWorld::Step.
Rigidbody::Rigidbody() : state_(std::make_unique<BodyState>()) {
  BodyState& s = *state_;
  s.compound = std::make_unique<btCompoundShape>(true, 0);
  // Mass and inertia are placeholders: Resolve resets appliedMass with the first compound, so real
  // values are pushed before the body enters the world. There is no motion state because Step
  // copies poses itself.
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, s.compound.get(), btVector3(1, 1, 1));
  s.body = std::make_unique<btRigidBody>(info);
  s.body->setUserPointer(this);
  s.body->setUserIndex(int(OwnerKind::Rigidbody));
  // Without this flag, adding the body to a world would overwrite the gravity PushSettings gave
  // it, and useGravity would have no effect.
  s.body->setFlags(s.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  s.body->setDamping(0, 0);  // drag is ours (see PhysicsWorld::Step)
  s.body->setSleepingThresholds(0.05f, 0.05f);
}

// RemoveBody clears the world pointer, so of disable, destroy and destructor only the first to run
// does anything.
Rigidbody::~Rigidbody() {
  if (state_->world) state_->world->RemoveBody(this);
}

void Rigidbody::OnEnable() {
  // An object outside a scene has no engine to ask for a world, so its body stays out.
  if (gameObject()->scene()) PhysicsWorld::Of(gameObject()->scene()->engine()).AddBody(this);
}

void Rigidbody::OnDisable() {
  if (state_->world) state_->world->RemoveBody(this);
}

void Rigidbody::OnDestroy() {
  if (state_->world) state_->world->RemoveBody(this);
}

bool Rigidbody::inWorld() const { return state_->inWorld; }

void Rigidbody::PushSettings() {
  BodyState& s = *state_;
  btRigidBody& b = *s.body;
  // Bullet treats mass 0 as immovable, which suits a kinematic body; a dynamic one is held above
  // it.
  const float m = isKinematic ? 0.f : std::max(mass, 1e-4f);
  // A switch of isKinematic shows up here as well, since m goes to or from 0. Resolve sets
  // appliedMass to -1 to force this block after a shape change.
  if (m != s.appliedMass) {
    if (mass <= 0 && !isKinematic)
      LogWarning("Rigidbody on \"" + gameObject()->name() + "\": mass must be above 0; using 0.0001 kg");
    btVector3 inertia(0, 0, 0);
    if (m > 0) {
      if (s.compound->getNumChildShapes() > 0) {
        s.compound->calculateLocalInertia(m, inertia);
      } else {
        // A body without solid colliders has no extent to compute from. For mass 12 this gives 2
        // kg·m² about each axis.
        inertia = btVector3(1, 1, 1) * (m / 6.f);  // a unit cube of this mass
      }
    }
    b.setMassProps(m, inertia);
    // Refreshes the world tensor that AddTorque reads, which may happen right after this call.
    b.updateInertiaTensor();
    int flags = b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setCollisionFlags(flags);
    // Forced because the plain setter cannot leave DISABLE_DEACTIVATION, which would keep a former
    // kinematic body awake for good.
    b.forceActivationState(isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    if (isKinematic) b.setLinearVelocity(btVector3(0, 0, 0)), b.setAngularVelocity(btVector3(0, 0, 0));
    s.appliedMass = m;
    // Bullet stores gravity as a force for the current mass, so a new mass needs it set again.
    s.appliedGravity = -1;
  }
  if (constraints != s.appliedConstraints) {
    const int c = constraints;
    // A factor of 0 drops forces and impulses on that axis. Constraints 66 (2 + 64) give linear
    // (0, 1, 1) and angular (1, 1, 0).
    b.setLinearFactor(
        btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1, c & kFreezePositionZ ? 0 : 1));
    b.setAngularFactor(
        btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1, c & kFreezeRotationZ ? 0 : 1));
    s.appliedConstraints = c;
  }
  const int g = useGravity ? 1 : 0;
  if (g != s.appliedGravity) {
    // The default serves a body that has no world yet. Joining one rebuilds the compound, which
    // resets appliedMass and so pushes the world's own gravity.
    const Vec3 worldG = s.world ? s.world->gravity() : Vec3(0, -9.81f, 0);
    b.setGravity(useGravity ? ToBt(worldG) : btVector3(0, 0, 0));
    s.appliedGravity = g;
  }
}

// ---- state ---------------------------------------------------------------------------------

Vec3 Rigidbody::velocity() const { return ToGlm(state_->body->getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vec3& v) {
  state_->body->setLinearVelocity(ToBt(v));
  // Setting a velocity does not wake a sleeping Bullet body, so it would stay put without this.
  state_->body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const { return ToGlm(state_->body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  state_->body->setAngularVelocity(ToBt(w));
  state_->body->activate(true);
}

Vec3 Rigidbody::worldCenterOfMass() const {
  // In the world, Bullet's pose counts; outside it, the point is worked out from the transform.
  if (state_->inWorld) return ToGlm(state_->body->getCenterOfMassPosition());
  const Pose p = WorldPoseOf(transform());
  return p.position + p.rotation * (glm::abs(p.scale) * centerOfMass);
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
  // Bullet wants the point relative to the centre of mass, in world axes. Spinning at (0, 2, 0)
  // rad/s, a point 1.5 m along +z adds (3, 0, 0) m/s.
  return ToGlm(state_->body->getVelocityInLocalPoint(ToBt(worldPoint - worldCenterOfMass())));
}

Vec3 Rigidbody::position() const {
  if (!state_->inWorld) return transform().position();
  // This is Bullet's pose, so a transform written by game code since the last step does not show
  // until the next one.
  const btTransform& t = state_->body->getWorldTransform();
  return ToGlm(t.getOrigin()) - ToGlm(t.getRotation()) * state_->comOffset;
}

Quat Rigidbody::rotation() const {
  if (!state_->inWorld) return transform().rotation();
  return glm::normalize(ToGlm(state_->body->getWorldTransform().getRotation()));
}

bool Rigidbody::IsSleeping() const { return state_->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() { state_->body->activate(true); }

// ---- forces --------------------------------------------------------------------------------

void Rigidbody::AddForce(const Vec3& f, ForceMode mode) {
  if (isKinematic) return;
  btRigidBody& b = *state_->body;
  // An impulse is divided by the mass at once, so a mass changed earlier in the same frame has to
  // reach Bullet first.
  PushSettings();
  switch (mode) {
    case ForceMode::Force: b.applyCentralForce(ToBt(f)); break;
    // Bullet divides by mass again, so it cancels out: 3 m/s² on 1200 kg is passed as 3600 N.
    case ForceMode::Acceleration: b.applyCentralForce(ToBt(f * mass)); break;
    case ForceMode::Impulse: b.applyCentralImpulse(ToBt(f)); break;
    case ForceMode::VelocityChange: b.applyCentralImpulse(ToBt(f * mass)); break;
  }
  b.activate(true);
}

void Rigidbody::AddRelativeForce(const Vec3& f, ForceMode mode) { AddForce(rotation() * f, mode); }

void Rigidbody::AddForceAtPosition(const Vec3& f, const Vec3& p, ForceMode mode) {
  if (isKinematic) return;
  btRigidBody& b = *state_->body;
  PushSettings();
  // The lever arm starts at the centre of mass; a force through that point causes no turning.
  const btVector3 rel = ToBt(p - worldCenterOfMass());
  const Vec3 scaled = (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) ? f * mass : f;
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
    b.applyForce(ToBt(scaled), rel);
  } else {
    b.applyImpulse(ToBt(scaled), rel);
  }
  b.activate(true);
}

void Rigidbody::AddTorque(const Vec3& t, ForceMode mode) {
  if (isKinematic) return;
  btRigidBody& b = *state_->body;
  PushSettings();
  switch (mode) {
    case ForceMode::Force: b.applyTorque(ToBt(t)); break;
    // Torque is inertia times angular acceleration. Bullet keeps the inverse world tensor, so it
    // is inverted back; mass alone would not do, as inertia differs by axis.
    case ForceMode::Acceleration: b.applyTorque(b.getInvInertiaTensorWorld().inverse() * ToBt(t)); break;
    case ForceMode::Impulse: b.applyTorqueImpulse(ToBt(t)); break;
    case ForceMode::VelocityChange: b.applyTorqueImpulse(b.getInvInertiaTensorWorld().inverse() * ToBt(t)); break;
  }
  b.activate(true);
}

void Rigidbody::AddRelativeTorque(const Vec3& t, ForceMode mode) { AddTorque(rotation() * t, mode); }

void Rigidbody::AddExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (radius <= 0) return;
  const Vec3 com = worldCenterOfMass();
  const float dist = glm::length(com - centre);
  if (dist > radius) return;
  // The centre is lowered for the direction only, which tilts the push upwards; the falloff uses
  // the true distance.
  Vec3 dir = com - (centre - Vec3(0, upwardsModifier, 0));
  const float len = glm::length(dir);
  // A body right at the centre has no direction of its own and is pushed straight up.
  dir = len > 1e-6f ? dir / len : Vec3(0, 1, 0);
  // Strength falls evenly to 0 at the radius: force 1000, radius 10 and distance 4 give 600.
  AddForce(dir * (force * (1.f - dist / radius)), mode);
}

// The last call before a step wins, and the target is used once. A dynamic body jumps there and
// keeps its velocity.
void Rigidbody::MovePosition(const Vec3& p) {
  state_->movePosition = p;
  state_->hasMovePosition = true;
}

void Rigidbody::MoveRotation(const Quat& q) {
  state_->moveRotation = q;
  state_->hasMoveRotation = true;
}

void Rigidbody::Load(const nlohmann::json& j, TemplateContext& ctx) {
  FieldReader r(j, ctx, *gameObject());
  r.Float("mass", mass, 0.001f, 1e6f);  // kg: a pebble to a loaded lorry
  r.Float("drag", drag, 0, 1e3f);
  r.Float("angularDrag", angularDrag, 0, 1e3f);
  r.Bool("useGravity", useGravity);
  r.Bool("isKinematic", isKinematic);
  // The largest value accepted is 126, all six freeze bits together.
  r.Int("constraints", constraints, kConstraintsNone, kFreezeAll);
  // In the object's unscaled local axes. AddBody applies the scale, and Step notices later
  // changes.
  r.Vec3("centerOfMass", centerOfMass);
}

}  // namespace rl
