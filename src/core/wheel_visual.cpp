/*
 * Each LateUpdate copies the wheel collider's world pose to this object, applying facing first, in
 * the part's own axes.
 */
#include "core/wheel_visual.h"

#include "platform/engine/game_object.h"
#include "platform/physics/wheel_collider.h"

namespace redline {

void WheelVisual::LateUpdate() {
  const rl::WheelCollider* w = wheel.get();
  if (!w) return;
  rl::Vec3 position;
  rl::Quat rotation;
  w->GetWorldPose(position, rotation);
  transform().SetPosition(position);
  transform().SetRotation(rotation * facing);
}

}  // namespace redline
