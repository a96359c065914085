// rigidbody.h — a body the simulation moves (or, kinematic, that game code moves).
//
// Its shape is made of the solid colliders on its object and on descendants that have no
// Rigidbody of their own. After each step a dynamic body writes its pose into its object's
// transform; moving the transform from game code teleports the body (velocity kept).
// A kinematic body follows its transform, or MovePosition/MoveRotation, and pushes dynamic
// bodies out of its way.
//
// The settings below are plain fields; changes reach the simulation at the next step.
#pragma once
#include <memory>

#include "platform/engine/component.h"
#include "platform/physics/physics_types.h"

namespace rl {

struct BodyState;

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // ---- settings (applied at the next step)
  float mass = 1;             // kg (> 0)
  float drag = 0;             // linear damping, 1/s: v *= 1 - drag·dt each step
  float angularDrag = 0.05f;  // angular damping, 1/s
  bool useGravity = true;
  bool isKinematic = false;
  int constraints = kConstraintsNone;  // RigidbodyConstraints bits (world axes)
  Vec3 centerOfMass{0};                // in the object's local space (m, before scale)
  // Continuous: a step that would carry the body into a static or kinematic solid ends where
  // the body meets it, so a car at speed cannot pass through a thin wall.
  CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

  // ---- state
  Vec3 velocity() const;  // m/s, world
  void SetVelocity(const Vec3& metresPerSecond);
  Vec3 angularVelocity() const;  // rad/s, world axes
  void SetAngularVelocity(const Vec3& radiansPerSecond);
  // Velocity of a world point moving with the body (m/s).
  Vec3 GetPointVelocity(const Vec3& worldPoint) const;
  Vec3 worldCenterOfMass() const;  // m
  // Pose of the body's object as the simulation holds it.
  Vec3 position() const;
  Quat rotation() const;
  bool IsSleeping() const;
  void WakeUp();

  // ---- forces (Force/Acceleration act over the next step; Impulse/VelocityChange at once).
  // Add steady forces from FixedUpdate: a frame may pass with no physics step (its forces
  // then add up with the next frame's) or with two.
  void AddForce(const Vec3& worldForce, ForceMode mode = ForceMode::Force);          // N, world
  void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);  // N, body axes
  void AddForceAtPosition(const Vec3& worldForce, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& worldTorque, ForceMode mode = ForceMode::Force);          // N·m, world
  void AddRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);  // N·m, body axes
  // A blast at `centre` (m) reaching `radius` (m): full `force` (N) at the centre, falling
  // linearly to zero at the radius, pushing away from the centre (lifted by
  // `upwardsModifier` m: the blast acts as if from that far below the centre).
  void AddExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  // ---- kinematic moves: the pose the body reaches at the next step (m, world).
  void MovePosition(const Vec3& worldPosition);
  void MoveRotation(const Quat& worldRotation);

  // Whether the body is in a physics world right now.
  bool inWorld() const;

  // Fields: mass, drag, angularDrag, useGravity, isKinematic, constraints, centerOfMass.
  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsAccess;
  friend class WheelCollider;
  // Pushes mass, inertia, constraints and gravity into Bullet where they changed.
  void PushSettings();
  std::unique_ptr<BodyState> state_;
};

}  // namespace rl
