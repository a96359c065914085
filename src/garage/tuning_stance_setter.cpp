/*
 * Links the two stance sliders and the car's suspension in both directions. Update pushes slider
 * values to the car at each call, so UpdateSliders should run when the car changes, or the old
 * slider positions overwrite its stance.
 */
#include "garage/tuning_stance_setter.h"

#include "core/the_manager.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"
#include "platform/ui/slider.h"

namespace redline {

void TuningStanceSetter::Update() {
  rl::Slider* camber = camberSlider.get();
  rl::Slider* height = heightSlider.get();
  if (!camber || !height || !TheManager::handles.carController) return;
  camberValue = CamberFor(camber->value(), camberMultiplier);
  heightValue = HeightFor(height->value());
  TheManager::SetSuspension(camberValue, heightValue);
}

void TuningStanceSetter::UpdateSliders() {
  rl::VehicleController* car = TheManager::handles.carController.get();
  rl::WheelCollider* fl = car ? car->wheel(0) : nullptr;
  if (!fl) return;
  if (rl::Slider* c = camberSlider.get()) c->SetValue(fl->camber / camberMultiplier, false);
  // Undoes HeightFor: a travel of 0.12 gives (0.12 - 0.02) x 5 = 0.5 on the slider.
  if (rl::Slider* h = heightSlider.get()) h->SetValue((fl->suspensionDistance - 0.02f) * 5, false);
}

}  // namespace redline
