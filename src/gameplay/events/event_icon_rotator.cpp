/*
 * Copies the shared camera's world rotation onto the icon each frame, and leaves the icon as it is
 * while no camera exists.
 */
#include "gameplay/events/event_icon_rotator.h"

#include "core/the_manager.h"

namespace redline {

rl::Ref<rl::GameObject> EventIconRotator::ct;

rl::GameObject* EventIconRotator::Camera() {
  if (rl::GameObject* c = ct.get()) return c;
  return TheManager::handles.mainGamePlayCam.get();
}

void EventIconRotator::Update() {
  if (rl::GameObject* cam = Camera()) transform().SetRotation(cam->transform().rotation());
}

}  // namespace redline
