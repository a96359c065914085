// car_control.h — the player's driving input for the kit's car: the named input axes
// ("Horizontal" steers, "Vertical" is throttle and brake, "Jump" the handbrake) and the
// on-screen controls, whichever is pressed harder.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline::racingkit {

class CarEngine;

class CarControl : public rl::Component {
 public:
  // Held on-screen controls add their values here (-1..1 in all; TouchDriveButton does it).
  void HoldTouch(bool horizontal, float value, bool held);
  float touchSteer() const { return touchSteer_; }
  float touchThrottle() const { return touchThrottle_; }

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  rl::Ref<CarEngine> car_;
  float touchSteer_ = 0, touchThrottle_ = 0;
};

}  // namespace redline::racingkit
