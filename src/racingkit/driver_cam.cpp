// driver_cam.cpp — the in-car camera.
#include "racingkit/driver_cam.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "racingkit/car_engine.h"

namespace redline::racingkit {

// Keeps the camera at a cabin point, with rotation and field of view updated in the physics step
// and position copied in LateUpdate, after the frame's other updates, while Start records the base
// field of view and searches the target's parents for a car if none is set.
void DriverCam::Start() {
  if (rl::GameObject* t = target.get()) {
    transform().SetPosition(t->transform().position());
    if (!car)
      for (rl::GameObject* o = t; o && !car; o = o->parent()) car = o->GetComponent<CarEngine>();
  }
  if (auto* cam = gameObject()->GetComponent<rl::Camera>()) fieldOfView_ = cam->fieldOfView;
}

void DriverCam::OnEnable() {
  if (rl::GameObject* t = target.get()) {
    transform().SetPosition(t->transform().position());
    transform().SetRotation(t->transform().rotation());
  }
}

void DriverCam::FixedUpdate() {
  rl::GameObject* t = target.get();
  if (!t) return;
  // With the defaults a 0.02 s step covers 0.3 of the remaining turn; the clamp prevents overshoot
  // on long steps.
  const float k = std::clamp(_rotationalDamping * _virtualSensitivy * engine().time().deltaTime, 0.f, 1.f);
  transform().SetRotation(glm::slerp(transform().rotation(), t->transform().rotation(), k));
  if (auto* cam = gameObject()->GetComponent<rl::Camera>(); cam && car)
    cam->fieldOfView = std::min(fieldOfView_ + car->CurrentSpeed(), 50.f);
}

void DriverCam::LateUpdate() {
  if (rl::GameObject* t = target.get()) transform().SetPosition(t->transform().position());
}

}  // namespace redline::racingkit
