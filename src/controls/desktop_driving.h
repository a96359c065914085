// desktop_driving.h — driving inputs that come on top of the on-screen controls: the keyboard
// and gamepad of desktop players, and inputs held by scenario scripts. The map scene has one;
// each frame after the on-screen controls it hands the sources' combination to the car
// (drive_inputs.h says how they combine: a released key lets go of its input, but not of one
// the on-screen control still holds).
#pragma once
#include <optional>
#include <string_view>

#include "controls/drive_inputs.h"
#include "platform/engine/component.h"

namespace rl {
class ActionMap;
}

namespace redline {

class DesktopDriving : public rl::Component {
 public:
  // Inputs held by a script until changed (gas, brake, handbrake, nitro 0..1; steer -1..1).
  static void Hold(DriveInput input, float value) { DriveInputs::SetScript(input, value); }
  static void ReleaseAll() { DriveInputs::Reset(); }
  static std::optional<float> held(DriveInput input) { return DriveInputs::script(input); }
  // "gas", "brake", "steer", "handbrake", "nitro"; false for any other name.
  static bool Parse(std::string_view name, DriveInput& out) { return DriveInputs::Parse(name, out); }

  // Keyboard or gamepad values this frame (set by the window's input mapping).
  static void SetDevice(DriveInput input, float value) { DriveInputs::SetDevice(input, value); }
  // The five driving values from the keyboard and gamepad actions: throttle, brake, steer,
  // handbrake, nitro (a released key gives 0, which lets go of its input).
  static void ReadActions(const rl::ActionMap& actions);

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;
};

}  // namespace redline
