// knockable_prop.h — KnockableProp: street furniture (lamp posts, signs, bins, fences) that a
// car knocks over.
//
// The prop stands as a solid, unmoving collider (its object: a MeshRenderer, a BoxCollider and
// this). When the player's car (an object with a VehicleController) runs into it at knockSpeed
// or more, a falling copy with a rigid body of `mass` takes its place (the standing one is
// destroyed) and is sent tumbling the way the car was going, and the car goes on with speedKept of the
// velocity it had before the hit instead of the dead stop a wall gives: it loses a little speed
// and, being measured on the next physics step, the hit is a light one for the body. Slower
// than knockSpeed the prop holds like a wall. A knocked prop lies where it falls until its zone
// is built again (the next map visit).
//
// Template fields: knockSpeed (km/h), speedKept (0..1), mass (kg), centerOfMass (local m).
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace redline {

class KnockableProp : public rl::Component {
 public:
  float knockSpeed = 25;     // km/h
  float speedKept = 0.88f;   // share of the car's velocity it keeps
  float mass = 60;           // kg of the knocked prop
  rl::Vec3 centerOfMass{0};  // local, m

  bool knocked() const { return knocked_; }
  // Sends the prop over as a car moving at `carVelocity` (m/s, world) would.
  void Knock(const rl::Vec3& carVelocity);

  void OnCollisionEnter(const rl::Contact& other) override;
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 private:
  bool knocked_ = false;
};

}  // namespace redline
