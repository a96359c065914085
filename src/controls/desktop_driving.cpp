#include "controls/desktop_driving.h"

#include <cmath>

#include "controls/nos_button.h"
#include "core/the_manager.h"
#include "platform/physics/vehicle_controller.h"

namespace redline {

std::array<std::optional<float>, 5> DesktopDriving::script_{};
std::array<float, 5> DesktopDriving::device_{};

void DesktopDriving::Hold(DriveInput input, float value) { script_[size_t(input)] = value; }
void DesktopDriving::ReleaseAll() {
  script_ = {};
  device_ = {};
}
std::optional<float> DesktopDriving::held(DriveInput input) { return script_[size_t(input)]; }
void DesktopDriving::SetDevice(DriveInput input, float value) { device_[size_t(input)] = value; }

bool DesktopDriving::Parse(std::string_view name, DriveInput& out) {
  static constexpr std::pair<std::string_view, DriveInput> kNames[] = {{"gas", DriveInput::Gas},
                                                                       {"brake", DriveInput::Brake},
                                                                       {"steer", DriveInput::Steer},
                                                                       {"handbrake", DriveInput::Handbrake},
                                                                       {"nitro", DriveInput::Nitro}};
  for (auto [n, i] : kNames)
    if (n == name) {
      out = i;
      return true;
    }
  return false;
}

void DesktopDriving::LateUpdate() {
  rl::VehicleController* car = TheManager::handles.carController.get();
  if (!car) return;
  auto value = [](DriveInput i) -> std::optional<float> {
    if (script_[size_t(i)]) return script_[size_t(i)];
    const float d = device_[size_t(i)];
    return d != 0 ? std::optional<float>(d) : std::nullopt;
  };
  if (auto v = value(DriveInput::Gas)) car->gasInput = *v;
  if (auto v = value(DriveInput::Brake)) car->brakeInput = *v;
  if (auto v = value(DriveInput::Steer)) car->steerInput = *v;
  if (auto v = value(DriveInput::Handbrake)) {
    const bool on = *v > 0.5f;
    if (on != (car->handbrakeInput > 0.5f)) {
      if (on && !TheManager::scene.driftExtremeMode) {
        TheManager::scene.driftMode = true;
        car->ApplyDriftSettings();
      } else if (!on && !TheManager::scene.driftExtremeMode && !car->drifting()) {
        TheManager::scene.driftMode = false;
        car->ApplyGripSettings();
      }
    }
    car->handbrakeInput = *v;
  }
  const auto nitro = value(DriveInput::Nitro);
  const bool wantNitro = nitro && *nitro > 0.5f;
  if (wantNitro != nitroOn_) ApplyNitro(wantNitro);
}

void DesktopDriving::ApplyNitro(bool on) {
  nitroOn_ = on;
  NOSButton::Apply(on);
}

void DesktopDriving::OnDestroy() { ReleaseAll(); }

}  // namespace redline
