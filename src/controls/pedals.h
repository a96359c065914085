// pedals.h — the gas and brake pedals, the brake-light button and the handbrake lever.
#pragma once
#include "controls/press_control.h"
#include "platform/engine/game_object.h"

namespace redline {

// Throttle rises to full in 0.125 s while held and falls to nothing in 0.1 s after.
class GasButton : public PressControl {
 public:
  static bool pressed;
  rl::Ref<rl::GameObject> gasSpritePivot;
  float input = 0;        // 0..1
  float direction = -10;  // change of input per second
  void OnPress(bool pressing) override;
  // Pushes the throttle to the car.
  void Pressed();

 protected:
  void Awake() override;
  void Update() override;
};

// The pedal holds the brake while pressed; the keyboard's brake adds to it (drive_inputs.h).
class BrakeButton : public PressControl {
 public:
  rl::Ref<rl::GameObject> brakeSpritePivot;
  void OnPress(bool pressing) override;
  // What braking by `amount` (0 releases) does: the brake input, brake lights and flares.
  static void Apply(float amount);
};

// Lights the brake lights without braking.
class BrakeButtonForLight : public PressControl {
 public:
  void OnPress(bool pressing) override;
};

// The lever holds the handbrake while pressed, as does the keyboard's (drive_inputs.h).
class HandBrakeButton : public PressControl {
 public:
  rl::Ref<rl::GameObject> handBrakeSpritePivot;
  void OnPress(bool pressing) override;
  // What pulling (true) or letting go of the handbrake does: drift grip and the input.
  static void Apply(bool on);
};

}  // namespace redline
