// nos_button.h — the nitro button.
#pragma once
#include "controls/press_control.h"

namespace redline {

class NOSButton : public PressControl {
 public:
  static bool pressed;  // the button is held
  // The extra nitro strength is TheManager::perf.extraNos, set with the car's performance.
  void OnPress(bool pressing) override;
  // What pressing (true) or releasing nitro does, from whichever source (drive_inputs.h).
  static void Apply(bool pressing);

 protected:
  void Awake() override;
};

}  // namespace redline
