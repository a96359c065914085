// drive_inputs.h — the driving inputs as each source holds them, and what the car gets.
//
// Three sources drive the car: the on-screen controls (touch or mouse), the keyboard and
// gamepad of desktop players (the device), and holds set by scenario scripts. Each keeps its
// own value; the car gets their combination, so releasing one source never lets go of an
// input that another still holds:
//   brake       the larger of the on-screen pedal (0 or 1) and the device's value
//   handbrake   on while the on-screen lever or the device holds it
//   nitro       on while the on-screen button or the device holds it
//   gas, steer  the on-screen controls write these every frame; a device value other than 0
//               then takes over (the gas: the larger of the two)
// A script hold replaces the combination of the other two until it is changed.
//
// Brake, handbrake and nitro reach the car when their combination changes (a press or release
// of the on-screen control at once, device and script changes in ApplyFrame), with everything
// pressing or releasing the control does (brake lights, drift grip, nitro flames). Between
// changes other code may set the car's inputs (releasing them all for a cut-scene, say) and
// they stay as it set them.
#pragma once
#include <optional>
#include <string_view>

namespace redline {

enum class DriveInput { Gas, Brake, Steer, Handbrake, Nitro };

class DriveInputs {
 public:
  DriveInputs() = delete;

  // The on-screen control of brake, handbrake or nitro is held (true) or let go (false).
  static void SetTouch(DriveInput input, bool held);
  // Keyboard or gamepad value this frame (gas, brake, handbrake, nitro 0..1; steer -1..1).
  static void SetDevice(DriveInput input, float value);
  // A script's hold, or none.
  static void SetScript(DriveInput input, std::optional<float> value);

  static bool touch(DriveInput input);
  static float device(DriveInput input);
  static std::optional<float> script(DriveInput input);

  // The value brake, handbrake or nitro has from the sources now (handbrake and nitro 0 or 1).
  static float Combined(DriveInput input);
  // Passes a changed combination of brake, handbrake or nitro to the car.
  static void Refresh(DriveInput input);
  // Once a frame after the on-screen controls: gas and steer from the device or a script, and
  // the changes of brake, handbrake and nitro.
  static void ApplyFrame();

  // Every source let go and the car taken as having nothing applied (a new map scene).
  static void Reset();

  // "gas", "brake", "steer", "handbrake", "nitro"; false for any other name.
  static bool Parse(std::string_view name, DriveInput& out);
};

}  // namespace redline
