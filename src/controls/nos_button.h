// nos_button.h — the nitro button.
#pragma once
#include "controls/press_control.h"

namespace redline {

class NOSButton : public PressControl {
 public:
  static bool pressed;
  // The extra nitro strength is TheManager::extraNos, set with the car's performance.
  void OnPress(bool pressing) override { Apply(pressing); }
  // What pressing (true) or releasing the button does; the keyboard and scripts use it too.
  static void Apply(bool pressing);
};

}  // namespace redline
