// ariel_cam.h — the kit's aerial camera: circles its target at an offset, always looking at it.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace redline::racingkit {

class ArielCam : public rl::Component {
 public:
  rl::Vec3 Offset{0, 12, -18};  // from the target, before the orbit turns it (m)
  float InitialAngle = 0;       // degrees
  float OrbitSpeed = 10;        // degrees a second
  rl::Ref<rl::GameObject> Target;

  float angle() const { return angle_; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  float angle_ = 0;
  bool ready_ = false;
};

}  // namespace redline::racingkit
