// chase_cam.h — the kit's chase camera: behind and above its target, swinging out when the
// car turns and settling back behind it.
//
// Each physics step the offset (0, Height, -Offset) is taken in the target's frame; the orbit
// angle grows with how fast that offset turned since the last step (× Sensitivity) and eases
// back to 0 over ResetSpeed seconds; the camera stands at the target plus the offset, turned
// by the orbit angle about the world's up axis through the target, looking at the target plus
// TargetLookOffset.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace redline::racingkit {

class ChaseCam : public rl::Component {
 public:
  float Offset = 5.95f;  // m behind
  float Height = 1.96f;  // m above
  float Sensitivity = 45;
  float ResetSpeed = 0.4f;  // s to settle back behind
  rl::Vec3 TargetLookOffset{0, 2, 0};
  rl::Ref<rl::GameObject> Target;

  float orbitAngle() const { return _orbitAngle; }
  // Puts the camera straight behind its target at once (after a jump or a camera change).
  void Snap();

 protected:
  void Start() override;
  void OnEnable() override;
  void FixedUpdate() override;

 private:
  float _orbitAngle = 0, _orbitSpeed = 0, _dampVelocity = 0;
  rl::Vec3 _prevOffsetVector{0};
  bool warned_ = false;
};

}  // namespace redline::racingkit
