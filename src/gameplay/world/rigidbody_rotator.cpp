/*
 * Adds a small turn in every physics step, through the rigid body if there is one and otherwise
 * directly on the transform.
 */
#include "gameplay/world/rigidbody_rotator.h"

#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/engine/field_reader.h"

namespace redline {

void RigidbodyRotator::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader(data, context, *gameObject()).Vec3("velocity", velocity);
}

void RigidbodyRotator::Awake() {
  // A body that was assigned beforehand is kept.
  if (!rb) rb = gameObject()->GetComponent<rl::Rigidbody>();
}

void RigidbodyRotator::FixedUpdate() {
  // With velocity 100 and a 0.02 s step the turn is 1.4 degrees.
  dr = rl::QuatFromEuler(velocity * 0.7f * engine().time().fixedDeltaTime);
  if (rl::Rigidbody* body = rb.get()) {
    body->MoveRotation(body->rotation() * dr);
  } else {
    transform().SetLocalRotation(transform().localRotation() * dr);
  }
}

}  // namespace redline
