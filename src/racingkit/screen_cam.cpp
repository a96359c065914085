// screen_cam.cpp — cameras drawing onto the cabin's screens.
#include "racingkit/screen_cam.h"

#include "platform/render/material.h"

namespace redline::racingkit {

// Ties the screen material's colour to the component being enabled, and in LateUpdate copies the
// followed object's pose; without a material or an object to follow, that part is skipped.
void ScreenCam::OnEnable() {
  if (screenMaterial) screenMaterial->SetColor("_Color", onColor);
}

void ScreenCam::OnDisable() {
  if (screenMaterial) screenMaterial->SetColor("_Color", offColor);
}

void ScreenCam::LateUpdate() {
  if (rl::GameObject* f = follow.get()) {
    transform().SetPosition(f->transform().position());
    transform().SetRotation(f->transform().rotation());
  }
}

}  // namespace redline::racingkit
