// driver_cam.h — the kit's in-car camera: at its target (a point in the cabin), turning with
// the car a little behind it, its field of view widening with speed up to 50 degrees.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace redline::racingkit {

class CarEngine;

class DriverCam : public rl::Component {
 public:
  float _rotationalDamping = 15;
  float _virtualSensitivy = 1;
  rl::Ref<rl::GameObject> target;
  rl::Ref<CarEngine> car;  // default: the car the target belongs to

 protected:
  void Start() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  float fieldOfView_ = 60;
};

}  // namespace redline::racingkit
