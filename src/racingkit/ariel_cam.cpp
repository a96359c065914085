// ariel_cam.cpp — the orbiting aerial camera.
#include "racingkit/ariel_cam.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "racingkit/kit_math.h"

namespace redline::racingkit {

// Circles the target by turning Offset about the vertical axis through an angle that grows with
// frame time, then faces the target. Start decides once whether there is one, so a target assigned
// after that does not start the camera.
void ArielCam::Start() {
  angle_ = InitialAngle;
  ready_ = bool(Target);
  if (!ready_) rl::LogError("Ariel Cam Error: A Target Game Object must be assigned.");
}

void ArielCam::LateUpdate() {
  if (!ready_) return;
  rl::GameObject* t = Target.get();
  if (!t) return;
  // At the default speed a full circle takes 36 seconds.
  angle_ = WrapOnce(angle_ + OrbitSpeed * engine().time().deltaTime);
  const rl::Vec3 target = t->transform().position();
  const rl::Vec3 position = target + glm::angleAxis(glm::radians(angle_), rl::Vec3(0, 1, 0)) * Offset;
  transform().SetPosition(position);
  transform().SetRotation(LookRotation(target - position));
}

}  // namespace redline::racingkit
