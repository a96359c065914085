// nos_button.h — the nitro button.
#pragma once
#include "controls/press_control.h"

namespace redline {

class NOSButton : public PressControl {
 public:
  static bool pressed;
  // The extra nitro strength is TheManager::extraNos, set with the car's performance.
  void OnPress(bool pressing) override;
};

}  // namespace redline
