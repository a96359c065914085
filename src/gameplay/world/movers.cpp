/*
 * Moves world objects in two ways. The platform and the hammer start one endless ping-pong tween
 * in Start and then need no further code, while the rotator advances its own rotation in every
 * physics step. Load has to fill the fields first, since Start reads them once.
 */
#include "gameplay/world/movers.h"

#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"
#include "platform/ui/field_reader.h"

namespace redline {

void PlatformMover::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  f.Vec3("moveDistance", moveDistance);
  f.Float("movingTime", movingTime);
}

void PlatformMover::Start() {
  // The offset is added to the local position at start, so it follows the parent's axes.
  const rl::Vec3 target = transform().localPosition() + moveDistance;
  rl::Tween::MoveTo(gameObject(), target, movingTime * 1.5f, rl::Ease::InOutCubic, rl::LoopType::PingPong);
}

void HammerMover::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader(data, context, *gameObject()).Float("rotateZ", rotateZ);
}

void HammerMover::Start() {
  rl::Vec3 euler = transform().localEulerAngles();
  euler.z = rotateZ;
  rl::Tween::RotateTo(gameObject(), euler, 3.f, rl::Ease::InOutQuad, rl::LoopType::PingPong);
}

void RigidbodyRotator::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader(data, context, *gameObject()).Vec3("velocity", velocity);
}

void RigidbodyRotator::Awake() {
  if (!rb) rb = gameObject()->GetComponent<rl::Rigidbody>();
}

void RigidbodyRotator::FixedUpdate() {
  // The step is scaled by the fixed time step: a velocity of 100 with a step of 0.02 s gives 100 x
  // 0.7 x 0.02 = 1.4 degrees.
  dr = rl::QuatFromEuler(velocity * 0.7f * engine().time().fixedDeltaTime);
  if (rl::Rigidbody* body = rb.get()) {
    // Multiplying on the right turns the body about its own axes, not the world's.
    body->MoveRotation(body->rotation() * dr);
  } else {
    transform().SetLocalRotation(transform().localRotation() * dr);
  }
}

}  // namespace redline
