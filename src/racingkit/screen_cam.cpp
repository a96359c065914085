// screen_cam.cpp — cameras drawing onto the cabin's screens.
#include "racingkit/screen_cam.h"

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/ui/sprite.h"

namespace redline::racingkit {

// Carries a camera along with the object it follows and lights or darkens its screen as the
// component is switched on and off.
void ScreenCam::OnEnable() {
  if (screenMaterial) screenMaterial->SetColor("_Color", onColor);
  if (rl::Sprite* s = screenSprite.get()) s->SetColor({1, 1, 1, 1});
}

void ScreenCam::OnDisable() {
  if (screenMaterial) screenMaterial->SetColor("_Color", offColor);
  if (rl::Sprite* s = screenSprite.get()) s->SetColor(offColor);
}

void ScreenCam::LateUpdate() {
  if (rl::GameObject* f = follow.get()) {
    transform().SetPosition(f->transform().position());
    transform().SetRotation(f->transform().rotation());
  }
  // With drawEvery 3 the camera draws at counts 0, 3 and 6 and is disabled between; at 1 its
  // enabled state is left alone.
  if (drawEvery > 1)
    if (auto* camera = gameObject()->GetComponent<rl::Camera>()) camera->SetEnabled(frame_++ % drawEvery == 0);
}

}  // namespace redline::racingkit
