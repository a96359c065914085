/*
 * Merges what touch, device and scripts ask for into the inputs of the current car. Setters store
 * values in one shared Sources record; a touch change is passed on at once, while device and
 * script values wait for ApplyFrame. Brake, handbrake and nitro go through Combined and Refresh to
 * the Apply method of their control, and gas and steer are written straight to the car.
 */
#include "controls/drive_inputs.h"

#include <algorithm>
#include <array>

#include "controls/nos_button.h"
#include "controls/pedals.h"
#include "core/the_manager.h"
#include "platform/physics/vehicle_controller.h"

namespace redline {

namespace {
constexpr size_t kInputs = 5;
struct Sources {
  std::array<bool, kInputs> touch{};
  std::array<float, kInputs> device{};
  // An empty optional means no hold, which differs from a hold at 0: the latter keeps the input
  // off whatever touch and device say.
  std::array<std::optional<float>, kInputs> script{};
  // Brake, handbrake and nitro as last passed to the car.
  std::array<float, kInputs> applied{};
};
Sources& S() {
  static Sources sources;
  return sources;
}
size_t At(DriveInput i) { return size_t(i); }
}  // namespace

void DriveInputs::SetTouch(DriveInput input, bool held) {
  S().touch[At(input)] = held;
  Refresh(input);
}
void DriveInputs::SetDevice(DriveInput input, float value) { S().device[At(input)] = value; }
void DriveInputs::SetScript(DriveInput input, std::optional<float> value) { S().script[At(input)] = value; }

bool DriveInputs::touch(DriveInput input) { return S().touch[At(input)]; }
float DriveInputs::device(DriveInput input) { return S().device[At(input)]; }
std::optional<float> DriveInputs::script(DriveInput input) { return S().script[At(input)]; }

float DriveInputs::Combined(DriveInput input) {
  const Sources& s = S();
  const size_t i = At(input);
  // With the brake pedal held and the device at 0.4 this gives 1, and 0.4 once the pedal is let
  // go; a script hold of 0.3 gives 0.3 in both cases.
  const float v = s.script[i] ? *s.script[i] : std::max(s.touch[i] ? 1.f : 0.f, s.device[i]);
  if (input == DriveInput::Brake) return std::clamp(v, 0.f, 1.f);
  // Handbrake and nitro are switches: 0.5 still counts as off, 0.51 as on.
  return v > 0.5f ? 1.f : 0.f;
}

void DriveInputs::Refresh(DriveInput input) {
  if (input != DriveInput::Brake && input != DriveInput::Handbrake && input != DriveInput::Nitro) return;
  const float v = Combined(input);
  float& applied = S().applied[At(input)];
  // Without this check Apply would run every frame and overwrite what other code has set on the
  // car since the last change.
  if (v == applied) return;
  applied = v;
  switch (input) {
    case DriveInput::Brake: BrakeButton::Apply(v); break;
    case DriveInput::Handbrake: HandBrakeButton::Apply(v > 0); break;
    default: NOSButton::Apply(v > 0); break;
  }
}

void DriveInputs::ApplyFrame() {
  const Sources& s = S();
  if (rl::VehicleController* car = TheManager::handles.carController.get()) {
    // A script hold wins even at 0. Otherwise the device can only raise the pedal's value: pedal
    // 0.3 and device 0.8 give 0.8, and a device at 0 leaves 0.3.
    if (const auto& gas = s.script[At(DriveInput::Gas)]) car->gasInput = *gas;
    else if (const float d = s.device[At(DriveInput::Gas)]; d > 0) car->gasInput = std::max(car->gasInput, d);
    if (const auto& steer = s.script[At(DriveInput::Steer)]) car->steerInput = *steer;
    else if (const float d = s.device[At(DriveInput::Steer)]; d != 0) car->steerInput = d;
  }
  // Comes after the gas because NOSButton::Apply reads gasInput: with gas and nitro pressed in the
  // same frame, it must see the new gas value.
  for (DriveInput i : {DriveInput::Brake, DriveInput::Handbrake, DriveInput::Nitro}) Refresh(i);
}

// Clears the records without calling any Apply, so the car, lights and flames are not touched
// here.
void DriveInputs::Reset() { S() = Sources{}; }

bool DriveInputs::Parse(std::string_view name, DriveInput& out) {
  static constexpr std::pair<std::string_view, DriveInput> kNames[] = {{"gas", DriveInput::Gas},
                                                                       {"brake", DriveInput::Brake},
                                                                       {"steer", DriveInput::Steer},
                                                                       {"handbrake", DriveInput::Handbrake},
                                                                       {"nitro", DriveInput::Nitro}};
  // The match is exact, including case, and out is left as it was when no name fits.
  for (auto [n, i] : kNames)
    if (n == name) {
      out = i;
      return true;
    }
  return false;
}

}  // namespace redline
