/*
 * Connects the on-screen pedals and handbrake lever to the car. The gas pedal ramps its own value
 * and writes it every frame, whereas brake and handbrake report to DriveInputs, which calls their
 * Apply when the combination of sources changes. Each OnPress that moves a pedal or lever also
 * tilts its graphic.
 */
#include "controls/pedals.h"

#include <algorithm>

#include "controls/drive_inputs.h"
#include "core/the_manager.h"
#include "platform/engine/engine.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/tween/tween.h"

namespace redline {

namespace {
// Pedal graphics tilt when pressed.
void Tilt(rl::GameObject* pivot, const rl::Vec3& euler) {
  if (pivot) rl::Tween::RotateTo(pivot, euler, 0.1f, rl::Ease::InQuad);
}
}  // namespace

bool GasButton::pressed = false;

void GasButton::Awake() {
  PressControl::Awake();
  // The flag is static and outlives the control, so a press left over from an earlier one is
  // dropped here.
  pressed = false;
}

void GasButton::OnPress(bool pressing) {
  direction = pressing ? 8.f : -10.f;
  Tilt(gasSpritePivot.get(), {pressing ? 40.f : 0.f, 0, 0});
  pressed = pressing;
}

void GasButton::Update() {
  // Scaling by frame time keeps the ramp independent of frame rate: a 0.02 s frame adds 0.16 while
  // held and takes off 0.2 after release.
  input = std::clamp(input + engine().time().deltaTime * direction, 0.f, 1.f);
  Pressed();
}

void GasButton::Pressed() {
  // Written even at 0, which wipes the device's gas from the last frame; DriveInputs::ApplyFrame
  // has to run later to put it back.
  if (rl::VehicleController* car = Car()) car->gasInput = input;
  if (pressed) TheManager::SetActiveLensFlares(false);
}

void BrakeButton::OnPress(bool pressing) {
  DriveInputs::SetTouch(DriveInput::Brake, pressing);
  Tilt(brakeSpritePivot.get(), {pressing ? 40.f : 0.f, 0, 0});
}

void BrakeButton::Apply(float amount) {
  if (rl::VehicleController* car = Car()) car->brakeInput = amount;
  const bool on = amount > 0;
  TheManager::SetBrakeMaterial(on ? 1.f : TheManager::brakeLightsOnDefaultEmmision);
  TheManager::SetActiveLensFlares(on);
}

// Bypasses DriveInputs, so the brake's sources and its last applied value do not change.
void BrakeButtonForLight::OnPress(bool pressing) {
  TheManager::SetBrakeMaterial(pressing ? 0.7f : 0.f);
  TheManager::SetActiveLensFlares(pressing);
}

void HandBrakeButton::OnPress(bool pressing) {
  DriveInputs::SetTouch(DriveInput::Handbrake, pressing);
  Tilt(handBrakeSpritePivot.get(), {0, 0, pressing ? -30.f : 0.f});
}

void HandBrakeButton::Apply(bool on) {
  rl::VehicleController* car = Car();
  if (on) {
    // In extreme drift mode the handbrake leaves driftMode and the car's grip settings alone and
    // sets just the input.
    if (!TheManager::scene.driftExtremeMode) {
      TheManager::scene.driftMode = true;
      if (car) car->ApplyDriftSettings();
    }
  } else if (!TheManager::scene.driftExtremeMode && !(car && car->drifting())) {
    // Grip returns on release only if the car is not drifting at that moment; with no car, just
    // the flag is cleared.
    TheManager::scene.driftMode = false;
    if (car) car->ApplyGripSettings();
  }
  if (car) car->handbrakeInput = on ? 1.f : 0.f;
}

}  // namespace redline
