// chase_cam.cpp — the swinging chase camera.
#include "racingkit/chase_cam.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "racingkit/kit_math.h"

namespace redline::racingkit {

// Swings the camera by comparing the target's rotated offset with the one saved a step earlier.
// The difference becomes _orbitSpeed, which the next FixedUpdate adds to _orbitAngle before
// damping it, so a turn shows one step late. Start and Snap both seed _prevOffsetVector, which
// keeps the first step from seeing a false turn.
void ChaseCam::Start() {
  _orbitAngle = 0;
  if (rl::GameObject* t = Target.get()) {
    _prevOffsetVector = t->transform().TransformDirection({0, Height, -Offset});
  } else if (!warned_) {
    rl::LogError("Chase Camera Error: A Target Game Object must be assigned.");
    warned_ = true;
  }
}

void ChaseCam::OnEnable() { Snap(); }

void ChaseCam::Snap() {
  rl::GameObject* t = Target.get();
  if (!t) return;
  // The damping velocity is cleared too, or the old swing would carry on after the jump.
  _orbitAngle = _orbitSpeed = _dampVelocity = 0;
  _prevOffsetVector = t->transform().TransformDirection({0, Height, -Offset});
  const rl::Vec3 target = t->transform().position();
  transform().SetPosition(target + _prevOffsetVector);
  transform().SetRotation(LookRotation(target + TargetLookOffset - transform().position()));
}

void ChaseCam::FixedUpdate() {
  rl::GameObject* t = Target.get();
  if (!t) return;
  const float dt = engine().time().deltaTime;
  _orbitAngle += _orbitSpeed * dt;
  _orbitAngle = WrapOnce(SmoothDampAngle(_orbitAngle, 0, _dampVelocity, ResetSpeed, dt));
  const rl::Vec3 v = t->transform().TransformDirection({0, Height, -Offset});
  const rl::Vec3 target = t->transform().position();
  // At Sensitivity 45 a turn of 2 gives a speed of 90, adding 1.8 over a 0.02 s step.
  _orbitSpeed = (v == _prevOffsetVector ? 0.f : SignedAngle(v, _prevOffsetVector, rl::Vec3(0, 1, 0))) * Sensitivity;
  const rl::Quat orbit = glm::angleAxis(glm::radians(_orbitAngle), rl::Vec3(0, 1, 0));
  const rl::Vec3 position = target + orbit * v;
  transform().SetPosition(position);
  transform().SetRotation(LookRotation(target + TargetLookOffset - position));
  _prevOffsetVector = v;
}

}  // namespace redline::racingkit
