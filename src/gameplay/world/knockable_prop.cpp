// knockable_prop.cpp — a street prop knocked over by the car (see knockable_prop.h).
#include "gameplay/world/knockable_prop.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"

namespace redline {

void KnockableProp::OnCollisionEnter(const rl::Contact& other) {
  if (knocked_ || !other.other) return;
  rl::VehicleController* vc = nullptr;
  for (rl::GameObject* o = other.other; o && !vc; o = o->parent()) vc = o->GetComponent<rl::VehicleController>();
  rl::Rigidbody* car = vc ? vc->rigidbody() : nullptr;
  if (!car) return;
  const rl::Vec3 before = vc->velocityBeforeHit();
  if (glm::length(before) * 3.6f < knockSpeed) return;
  Knock(before);
  // The solver stopped the car against a fixed post; it barely slows for a falling one.
  car->SetVelocity(before * speedKept);
}

void KnockableProp::Knock(const rl::Vec3& carVelocity) {
  if (knocked_) return;
  knocked_ = true;
  rl::Rigidbody* rb = gameObject()->GetComponent<rl::Rigidbody>();
  if (!rb) rb = gameObject()->AddComponent<rl::Rigidbody>();
  rb->mass = mass;
  rb->centerOfMass = centerOfMass;
  rb->isKinematic = false;
  rl::Vec3 flat(carVelocity.x, 0, carVelocity.z);
  const float speed = glm::length(flat);
  if (speed < 1e-3f) return;
  const rl::Vec3 dir = flat / speed;
  // Thrown a little faster than the car, off the ground, toppling over away from it.
  rb->SetVelocity(dir * speed * 1.05f + rl::Vec3(0, 1.5f, 0));
  rb->SetAngularVelocity(glm::cross(rl::Vec3(0, 1, 0), dir) * std::min(6.f, 1.f + speed * 0.25f));
}

void KnockableProp::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  f.Float("knockSpeed", knockSpeed, 0.f, 1000.f);
  f.Float("speedKept", speedKept, 0.f, 1.f);
  f.Float("mass", mass, 0.1f, 100000.f);
  f.Vec3("centerOfMass", centerOfMass);
}

}  // namespace redline
