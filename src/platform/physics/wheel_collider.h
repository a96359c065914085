// wheel_collider.h — a wheel with suspension and tyre, cast onto the ground with a ray.
//
// Put it on a child object of a body (the car); the object's local position is the top of
// the suspension, its local axes are the wheel's (forward +z, right +x, suspension along −y).
// Each physics step, after every FixedUpdate (so a controller's torques of this step count):
//   1. a ray of suspensionDistance + radius goes down the suspension, ignoring the car
//   2. grounded: the spring and damper push the car up at the contact, carrying the
//      wheel's share of the car's weight at the target position
//   3. the tyre forces of all the body's grounded wheels are solved together: what stops
//      every contact slipping by the end of the step, limited by each tyre's grip (the
//      friction peak while it barely slides, the friction curves at its combined slip once
//      it slides, so a locked or spinning wheel loses side grip)
//   4. motor torque, the ground's reaction, brake torque and rolling resistance turn the wheel
// Nothing here knows about cars: a controller sets motorTorque, brakeTorque and steerAngle.
#pragma once
#include <span>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/wheel_friction_curve.h"

namespace rl {

class PhysicsWorld;
struct TyreContact;

// Spring of the suspension.
struct JointSpring {
  float spring = 35000;         // N/m
  float damper = 4500;          // N·s/m
  float targetPosition = 0.5f;  // rest point along the travel: 0 fully extended, 1 fully compressed
};

// What the wheel stands on.
struct WheelHit {
  Vec3 point{0};              // contact point, world (m)
  Vec3 normal{0, 1, 0};       // ground normal
  Vec3 forwardDir{0, 0, 1};   // rolling direction along the ground
  Vec3 sidewaysDir{1, 0, 0};  // right, along the ground
  float force = 0;            // suspension force (N)
  // Slips as the step leaves them: 0 while the tread grips the road.
  float forwardSlip = 0;   // slip ratio; > 0 spinning, < 0 braking or locked
  float sidewaysSlip = 0;  // slip angle (rad); > 0 the wheel slides to the right
  Collider* collider = nullptr;
};

class WheelCollider : public Component {
 public:
  WheelCollider();
  ~WheelCollider() override;

  // ---- geometry and mass
  float radius = 0.35f;             // m
  float mass = 20;                  // kg, for the wheel's spin inertia
  float wheelDampingRate = 0.25f;   // N·m·s/rad of spin damping
  float suspensionDistance = 0.3f;  // travel (m)
  float forceAppPointDistance = 0;  // tyre forces act this far above the contact (m)
  Vec3 center{0};                   // offset of the suspension top in local axes (m)
  JointSpring suspensionSpring;
  float camber = 0;                 // degrees, top leaning outwards when positive
  uint32_t layerMask = kAllLayers;  // what the wheel can stand on

  // ---- tyre (may be changed at any time)
  WheelFrictionCurve forwardFriction{0.4f, 1.f, 0.8f, 0.5f, 1.f};
  WheelFrictionCurve sidewaysFriction{0.2f, 1.f, 0.5f, 0.75f, 1.f};
  float rollingResistance = 0.015f;  // fraction of the load

  // ---- driving (set each step by a controller)
  float motorTorque = 0;  // N·m, positive drives forward
  float brakeTorque = 0;  // N·m, >= 0
  float steerAngle = 0;   // degrees about the suspension axis, positive turns right

  // ---- readings (from the last step)
  bool isGrounded() const { return grounded_; }
  // False when not grounded; `hit` is left unchanged then.
  bool GetGroundHit(WheelHit& hit) const;
  float rpm() const;                                // wheel spin, revolutions per minute
  float angularVelocity() const { return omega_; }  // rad/s
  float forwardSlip() const { return grounded_ ? hit_.forwardSlip : 0.f; }
  float sidewaysSlip() const { return grounded_ ? hit_.sidewaysSlip : 0.f; }
  float compression() const { return compression_; }  // 0 fully extended .. suspensionDistance (m)
  float sprungMass() const { return sprungMass_; }    // kg of the car this wheel carries
  // Where the wheel's centre is and how it is turned (steer, camber, spin), for the visible wheel.
  void GetWorldPose(Vec3& position, Quat& rotation) const;
  // The body the wheel pushes (on its object or above), or null.
  Rigidbody* attachedRigidbody() const { return FindBody(); }

  // Fields: radius, mass, wheelDampingRate, suspensionDistance, forceAppPointDistance,
  // center, camber, layerMask, rollingResistance, suspensionSpring {spring, damper,
  // targetPosition}, forwardFriction / sidewaysFriction {extremumSlip, extremumValue,
  // asymptoteSlip, asymptoteValue, stiffness}.
  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  Rigidbody* FindBody() const;
  void SetAirborne();
  // One physics step for all wheels on `body` (see the top of this file).
  static void SimulateBody(PhysicsWorld& world, Rigidbody& body, std::span<WheelCollider* const> wheels, float dt);
  // Ground, suspension and spin target; false in the air.
  bool Sense(PhysicsWorld& world, Rigidbody& body, float dt, TyreContact& contact);
  // Spin and tyre force from the solved contact.
  void Finish(Rigidbody& body, const TyreContact& contact, float dt);
  float Inertia() const;

  PhysicsWorld* world_ = nullptr;
  mutable Ref<Rigidbody> body_;
  bool grounded_ = false;
  WheelHit hit_;
  float omega_ = 0;        // rad/s
  float spinAngle_ = 0;    // rad, for the pose
  float compression_ = 0;  // m
  float sprungMass_ = 0;   // kg
  RaycastHit pendingHit_;  // between Sense and Finish
  Vec3 pendingUp_{0, 1, 0};
};

}  // namespace rl
