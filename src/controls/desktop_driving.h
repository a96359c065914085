// desktop_driving.h — driving inputs that come on top of the on-screen controls: the keyboard
// and gamepad of desktop players, and inputs held by scenario scripts. Runs after the on-screen
// controls each frame; an input held here wins over the touch controls, a released one leaves
// them alone.
#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "platform/engine/component.h"

namespace redline {

enum class DriveInput { Gas, Brake, Steer, Handbrake, Nitro };

class DesktopDriving : public rl::Component {
 public:
  // Inputs held by a script until changed (gas, brake, handbrake, nitro 0..1; steer -1..1).
  static void Hold(DriveInput input, float value);
  static void ReleaseAll();
  static std::optional<float> held(DriveInput input);
  // "gas", "brake", "steer", "handbrake", "nitro"; false for any other name.
  static bool Parse(std::string_view name, DriveInput& out);

  // Keyboard or gamepad values this frame (set by the window's input mapping).
  static void SetDevice(DriveInput input, float value);

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void ApplyNitro(bool on);
  bool nitroOn_ = false;
  static std::array<std::optional<float>, 5> script_;
  static std::array<float, 5> device_;
};

}  // namespace redline
