/*
 * Turns presses of the nitro button into boost on the current car. OnPress records the press and
 * reports it to DriveInputs as the touch source, while Apply changes the car's boost input, the
 * flames and the visit state. Update sets the button's locked look from the current car each
 * frame.
 */
#include "controls/nos_button.h"

#include "controls/drive_inputs.h"
#include "core/the_manager.h"
#include "platform/physics/car_camera_rig.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/widget.h"

namespace redline {

bool NOSButton::pressed = false;

void NOSButton::Awake() {
  PressControl::Awake();
  pressed = false;
}

bool NOSButton::CarHasNitro() {
  const rl::VehicleController* car = TheManager::handles.carController.get();
  return car && car->useNOS;
}

void NOSButton::Update() {
  // CarHasNitro is also false without a car, so the car is tested first: the button looks locked
  // only when a car without nitro exists.
  const bool locked = TheManager::handles.carController && !CarHasNitro();
  if (rl::GameObject* mark = needsUpgradeMark.get(); mark && mark->activeSelf() != locked) mark->SetActive(locked);
  if (auto* widget = gameObject()->GetComponent<rl::Widget>()) widget->SetAlpha(locked ? 0.45f : 1.f);
}

void NOSButton::OnPress(bool pressing) {
  pressed = pressing;
  DriveInputs::SetTouch(DriveInput::Nitro, pressing);
}

void NOSButton::Apply(bool pressing) {
  rl::VehicleController* car = TheManager::handles.carController.get();
  if (pressing) {
    if (car) car->boostInput = TheManager::perf.extraNos + 1.51f;
    // Flames only where the car really boosts: it has nitro, enough left, and the gas held.
    if (car && car->useNOS && car->NoS > 10 && car->gasInput > 0.5f) {
      TheManager::visit.boosting = true;
      if (auto* rig = TheManager::handles.carCamera.get()) TheManager::visit.lastFov = rig->fieldOfView();
      if (auto* flames = TheManager::handles.nosLightEffectParent.get()) flames->SetActive(true);
    }
    return;
  }
  // Release undoes everything whether or not the press lit the flames, since gas or nitro may have
  // been too low then.
  if (car) car->boostInput = 1;
  TheManager::visit.boosting = false;
  if (auto* flames = TheManager::handles.nosLightEffectParent.get()) flames->SetActive(false);
}

}  // namespace redline
