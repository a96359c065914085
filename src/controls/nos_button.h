// nos_button.h — the nitro button. On a car without the nitro upgrade it says so: its
// `needsUpgradeMark` shows and the button is dimmed (pressing it boosts nothing).
#pragma once
#include "controls/press_control.h"
#include "platform/engine/game_object.h"

namespace redline {

class NOSButton : public PressControl {
 public:
  static bool pressed;  // the button is held
  // The extra nitro strength is TheManager::perf.extraNos, set with the car's performance.
  void OnPress(bool pressing) override;
  // What pressing (true) or releasing nitro does, from whichever source (drive_inputs.h).
  static void Apply(bool pressing);

  rl::Ref<rl::GameObject> needsUpgradeMark;  // "NEEDS UPGRADE" over the button
  // Whether the car being driven has nitro fitted.
  static bool CarHasNitro();

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace redline
