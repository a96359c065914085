// touch_drive_button.h — an on-screen pedal or steering arrow for the kit's car: while its
// Button is held it adds `value` to the player's CarControl on one axis.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline::racingkit {

class CarControl;

class TouchDriveButton : public rl::Component {
 public:
  rl::Ref<CarControl> control;
  bool horizontal = false;  // steering (else throttle and brake)
  float value = 1;          // +1 gas or right, -1 brake or left

  bool held() const { return held_; }

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void Press(bool pressing);
  bool held_ = false;
};

}  // namespace redline::racingkit
