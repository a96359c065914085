// static_cam.cpp — the trackside camera.
#include "racingkit/static_cam.h"

#include "racingkit/kit_math.h"

namespace redline::racingkit {

// Turns the camera towards its target each frame without moving it; a target at the camera's own
// position gives no direction and is skipped.
void StaticCam::LateUpdate() {
  rl::GameObject* t = target.get();
  if (!TrackTarget || !t) return;
  const rl::Vec3 d = t->transform().position() - transform().position();
  if (glm::length(d) > 1e-6f) transform().SetRotation(LookRotation(d));
}

}  // namespace redline::racingkit
