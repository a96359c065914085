// menu_settings.cpp — driving views and the settings of the map: camera views, the steering
// input layout, sensitivities, the size of the on-screen controls, gears, driving aids,
// headlights, units, music volume, the chase camera's distance and its shake at a crash; reset
// and repair.
// Operations: ChangeCamera, UseTPSCamera, UseHoodCamera, UseInsideCamera,
// ActivateArrowsController, ActivateSteeringController, ActivateTiltController,
// ManualShiftingButton, AutomaticShiftingButton, EnableManualShifting, EnableAutomaticShifting,
// GearUp, GearDown, AbsButton, EspButton, DriftGripButton, HeadLightsButton, EnableHeadLights,
// DisableHeadLights, UseKM, UseMile, SetArrowSensitivity, SetSteeringWheelSensitivity,
// SetTiltSensitivity, SetGuiSizeValue, SetGuiSizes, SetAudioVolume, SetCameraViewDistance,
// SetCameraShake, OpenPauseGeneral, OpenPauseSettings, ResetCar, RepairCar,
// ApplyCameraViewDistance.
#include <cmath>

#include "controls/steering.h"
#include "core/player_settings.h"
#include "core/car_keeper.h"
#include "core/the_manager.h"
#include "core/ui_refs.h"
#include "gameplay/car_collision.h"
#include "gameplay/menu_controller.h"
#include "gameplay/menu_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/physics/car_camera_rig.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"

namespace redline {

namespace {
constexpr float kAheadOfAnchor = 3;  // m the first-person camera sits in front of its anchor

// Works on a copy of the button's colours, so the states not named here keep theirs. The hover
// colour is 15% of the way to white: a grey of 0.5 hovers at 0.575, while white stays white. A
// null button is skipped, which lets callers pass an unresolved reference.
void SetDefaultColor(rl::Button* b, const rl::Color& c) {
  if (!b) return;
  rl::ButtonColors colors = b->colors();
  colors.defaultColor = c;
  colors.hoverColor = rl::Color::Lerp(c, rl::Color::White(), 0.15f);
  b->SetColors(colors);
}

// The first-person views hide the wheels and the chase view shows them again. With no car keeper
// nothing happens, and a wheel that is gone is skipped.
void ShowWheels(bool show) {
  if (CarKeeper* keeper = TheManager::handles.carKeeper.get())
    for (auto& w : keeper->wheelTransforms)
      if (auto* o = w.get()) o->SetActive(show);
}

// A missing slider reads as 0. The setters below subtract their own offset from this raw position
// before saving it.
float SliderValue(const rl::Ref<rl::Slider>& s) { return s ? s->value() : 0.f; }
}  // namespace

// ---- Camera views ----

void MenuController::ChangeCamera() {
  // The number steps 0 (chase), 1 (hood), then 2 wraps back to 0. The inside view is not part of
  // this cycle. If UseHoodCamera finds no anchor and returns early, the number is still 1, so the
  // next press goes back to the chase view.
  view.currentCameraModeNumber += 1;
  if (view.currentCameraModeNumber >= 2) {
    view.currentCameraModeNumber = 0;
    UseTPSCamera();
  } else if (view.currentCameraModeNumber == 1) {
    UseHoodCamera();
  } else {
    UseTPSCamera();
  }
  PlayClick();
}

void MenuController::UseTPSCamera() {
  if (rl::CarCameraRig* rig = TheManager::handles.carCamera.get()) {
    // The mode has to be read before UseThirdPerson changes it. Snap runs only when the view
    // really comes from first person, so calling this while already in the chase view leaves the
    // camera's motion alone.
    const bool wasFirstPerson = rig->mode() == rl::CarCameraRig::Mode::FirstPerson;
    rig->UseThirdPerson();
    if (wasFirstPerson) rig->Snap();
  }
  view.currentCameraMode = "TPS";
  if (CarKeeper* keeper = TheManager::handles.carKeeper.get()) {
    SetActive(keeper->hoodCameraTransform, false);
    SetActive(keeper->insideCameraTransform, false);
  }
  ShowWheels(true);
  // The first-person views turn the flares off without touching headLightsOn, so that flag tells
  // whether they belong back on here.
  if (view.headLightsOn) SetActive(TheManager::handles.headLensFlares, true);
  // Set here as well as in ChangeCamera, because this view can also be chosen directly by name;
  // the next ChangeCamera then goes to the hood.
  view.currentCameraModeNumber = 0;
}

void MenuController::UseHoodCamera() {
  CarKeeper* keeper = TheManager::handles.carKeeper.get();
  rl::CarCameraRig* rig = TheManager::handles.carCamera.get();
  rl::GameObject* hood = keeper ? keeper->hoodCameraTransform.get() : nullptr;
  // Everything needed is checked before anything is changed, so a car without a hood anchor keeps
  // its present view whole, including wheels, flares and currentCameraMode.
  if (!rig || !hood || !rig->cameraObject()) return;
  hood->SetActive(true);
  rig->UseFirstPerson();
  rl::GameObject* cam = rig->cameraObject();
  // Parent first, then the local pose: the position and the zero rotation are counted from the
  // hood anchor, and the camera then rides along with it.
  cam->SetParent(hood, false);
  cam->transform().SetLocalPosition({0, 0, kAheadOfAnchor});
  cam->transform().SetLocalRotation(rl::IdentityQuat());
  view.currentCameraMode = "Hood";
  // The other anchor is switched off only after the camera has been moved under this one, which
  // matters when coming straight from the inside view.
  SetActive(keeper->insideCameraTransform, false);
  ShowWheels(false);
  SetActive(TheManager::handles.headLensFlares, false);
}

// Same steps as UseHoodCamera with the inside anchor. It leaves currentCameraModeNumber as it was,
// so the next ChangeCamera continues from the earlier view: from chase (0) to hood, from hood (1)
// to chase.
void MenuController::UseInsideCamera() {
  CarKeeper* keeper = TheManager::handles.carKeeper.get();
  rl::CarCameraRig* rig = TheManager::handles.carCamera.get();
  rl::GameObject* inside = keeper ? keeper->insideCameraTransform.get() : nullptr;
  if (!rig || !inside || !rig->cameraObject()) return;
  inside->SetActive(true);
  rig->UseFirstPerson();
  rl::GameObject* cam = rig->cameraObject();
  cam->SetParent(inside, false);
  cam->transform().SetLocalPosition({0, 0, kAheadOfAnchor});
  cam->transform().SetLocalRotation(rl::IdentityQuat());
  view.currentCameraMode = "Inside";
  SetActive(keeper->hoodCameraTransform, false);
  ShowWheels(false);
  SetActive(TheManager::handles.headLensFlares, false);
}

void MenuController::ApplyCameraViewDistance() {
  rl::CarCameraRig* rig = TheManager::handles.carCamera.get();
  if (!rig) return;
  const float m = PlayerSettings::ViewDistance();
  const float stock = TheManager::stockCarViewDistance();
  // Both values start from the stock figures, not from the rig's present ones, so repeated calls
  // do not add up. A multiplier of 0.87 gives the stock distance and 0.9 the stock height; at 1
  // the distance is 1.195 times stock and the height 1.03 times. Distance grows five times as
  // steeply as height, relative to stock. Without a known stock distance the rig keeps its own,
  // but the height is still set.
  if (stock > 0) rig->distance = stock * ((m - 0.87f) * 1.5f + 1);
  rig->height = view.stockTpsHeight * ((m - 0.9f) * 0.3f + 1);
}

// ---- Input layouts ----

void MenuController::ApplyControllerType(int type, bool store) {
  // Tilt needs an accelerometer: without one the arrows steer (the stored choice stays).
  const bool tilt = rl::Device::hasAccelerometer();
  // The choice is handed over before UsableController may replace it, so the fallback never
  // overwrites it. From here on store holds SetController's answer rather than the caller's
  // request, and the nitro pivot below depends on it.
  if (store) store = PlayerSettings::SetController(type);
  type = PlayerSettings::UsableController(type);
  if (rl::Button* b = pauseUi.tiltActivateButton.get()) b->gameObject()->SetActive(tilt);
  if (rl::Slider* s = pauseUi.tiltSensitivitySlider.get()) s->gameObject()->SetActive(tilt);
  // The three panels and the three button colours all follow the usable type, so on a device that
  // falls back, the highlighted button is the layout really in use, not the one pressed.
  SetActive(hud.arrowsControllerParent, type == 0);
  SetActive(hud.steeringControllerParent, type == 1);
  SetActive(hud.tiltControllerParent, type == 2);
  SetDefaultColor(pauseUi.arrowsActivateButton.get(),
                  type == 0 ? view.controllerActivatedColor : view.controllerDefaultColor);
  SetDefaultColor(pauseUi.steeringactivateButton.get(),
                  type == 1 ? view.controllerActivatedColor : view.controllerDefaultColor);
  SetDefaultColor(pauseUi.tiltActivateButton.get(),
                  type == 2 ? view.controllerActivatedColor : view.controllerDefaultColor);
  // Tilt lowers the nitro button by 100 and the wheel puts it back to 0. The arrows put it back
  // only when store is still true; applied without storing, they leave the pivot where it is.
  rl::GameObject* pivot = hud.nosPivot.get();
  if (!pivot) return;
  // The wheel leaves the right side as the arrows do: the nitro button keeps its place above the
  // brake pedal (40 lower, it covered the pedal's top).
  if (type == 2) pivot->transform().SetLocalPosition({0, -100, 0});
  else if (type == 1 || store) pivot->transform().SetLocalPosition({0, 0, 0});
}

// These three pass store as true, so a press both applies the layout and hands it to
// PlayerSettings.
void MenuController::ActivateArrowsController() { ApplyControllerType(PlayerSettings::kArrows, true); }
void MenuController::ActivateSteeringController() { ApplyControllerType(PlayerSettings::kSteeringWheel, true); }
void MenuController::ActivateTiltController() { ApplyControllerType(PlayerSettings::kTilt, true); }

// ---- Sensitivities and sizes ----

void MenuController::ApplySensitivities() {
  // The saved values are offsets around a neutral 0, which gives 2 for the arrows, 300 for the
  // wheel's maxAngle and 0.8 for tilt. At 0.5 they become 3.5, about 171 and 1.55. The wheel's
  // value divides, so a higher sensitivity means a smaller angle; the divisor stays positive only
  // while the saved value is above -2/3.
  const float arrows = SaveData::GetFloat(PlayerKey(keys::kArrowSensitivity));
  const float wheel = SaveData::GetFloat(PlayerKey(keys::kSteeringWheelSensitivity));
  const float tilt = SaveData::GetFloat(PlayerKey(keys::kTiltSensitivity));
  ArrowsControlButton::sensitivity = (arrows * 1.5f + 1) * 2;
  if (rl::GameObject* w = hud.steeringWheelController.get())
    if (auto* sw = w->GetComponentInChildren<SteeringWheel>(true)) sw->maxAngle = 300 / (wheel * 1.5f + 1);
  AccelerometerInputSetter::sensitivity = tilt * 1.5f + 0.8f;
}

void MenuController::SetSettingsSliders() {
  // Filling a slider must not count as the player moving it, hence notify is false. The offsets
  // added below undo those the setters subtract (0.5 for sensitivities, 0.6 for the size), so each
  // pair has to change together or the slider jumps when the tab is opened again.
  auto set = [](const rl::Ref<rl::Slider>& s, float v) {
    if (auto* slider = s.get()) slider->SetValue(v, /*notify=*/false);
  };
  set(pauseUi.arrowSensitivitySlider, SaveData::GetFloat(PlayerKey(keys::kArrowSensitivity)) + 0.5f);
  set(pauseUi.steeringWheelSensitivitySlider, SaveData::GetFloat(PlayerKey(keys::kSteeringWheelSensitivity)) + 0.5f);
  set(pauseUi.tiltSensitivitySlider, SaveData::GetFloat(PlayerKey(keys::kTiltSensitivity)) + 0.5f);
  set(pauseUi.guiSizeSlider, SaveData::GetFloat(PlayerKey(keys::kGuiSizeMultiplier)) + 0.6f);
  set(pauseUi.audioVolumeSlider, PlayerSettings::AudioVolume());
  set(pauseUi.cameraViewDistanceSlider, PlayerSettings::kMapViewDistanceSlider.ToValue(PlayerSettings::ViewDistance()));
  set(pauseUi.cameraShakeSlider, PlayerSettings::CameraShake());
}

void MenuController::SetArrowSensitivity() {
  // Saved before ApplySensitivities, which reads the value back from the save. A slider at 0.7 is
  // stored as 0.2 and gives (0.2 * 1.5 + 1) * 2 = 2.6.
  SaveData::SetFloat(PlayerKey(keys::kArrowSensitivity), SliderValue(pauseUi.arrowSensitivitySlider) - 0.5f);
  ApplySensitivities();
}
void MenuController::SetSteeringWheelSensitivity() {
  // A slider at 0.7 is stored as 0.2, which makes maxAngle 300 / 1.3, about 231.
  SaveData::SetFloat(PlayerKey(keys::kSteeringWheelSensitivity),
                     SliderValue(pauseUi.steeringWheelSensitivitySlider) - 0.5f);
  ApplySensitivities();
}
void MenuController::SetTiltSensitivity() {
  // A slider at 0.7 is stored as 0.2, giving 0.2 * 1.5 + 0.8 = 1.1.
  SaveData::SetFloat(PlayerKey(keys::kTiltSensitivity), SliderValue(pauseUi.tiltSensitivitySlider) - 0.5f);
  ApplySensitivities();
}

void MenuController::SetGuiSizeValue() {
  // The neutral point is 0.6 here, not 0.5 as for the sensitivities. SetGuiSizes reads the saved
  // value, so the write comes first.
  SaveData::SetFloat(PlayerKey(keys::kGuiSizeMultiplier), SliderValue(pauseUi.guiSizeSlider) - 0.6f);
  SetGuiSizes();
}

void MenuController::SetGuiSizes() {
  const float g = SaveData::GetFloat(PlayerKey(keys::kGuiSizeMultiplier));
  // A saved 0 gives 0.95. A slider at 1 is saved as 0.4 and gives 1.026; a slider at 0 is saved as
  // -0.6 and gives 0.836. The scale is set outright, so calling this again does not shrink the
  // controls further.
  const float scale = (g * 0.2f + 1) * 0.95f;
  for (auto& pivot : hud.guiScalePivots)
    if (auto* o = pivot.get()) o->transform().SetLocalScale(rl::Vec3(scale));
}

void MenuController::SetAudioVolume() {
  // The volume is the slider's position with no offset. It goes to PlayerSettings even when there
  // is no music source to apply it to.
  const float v = SliderValue(pauseUi.audioVolumeSlider);
  if (auto* music = sound.musicAudioSource.get()) music->SetVolume(v);
  PlayerSettings::SetAudioVolume(v);
}

void MenuController::SetCameraViewDistance() {
  // The slider's position is turned into the multiplier that ApplyCameraViewDistance works with;
  // SetSettingsSliders goes the other way with ToValue.
  PlayerSettings::SetViewDistance(
      PlayerSettings::kMapViewDistanceSlider.ToMultiplier(SliderValue(pauseUi.cameraViewDistanceSlider)));
}

void MenuController::SetCameraShake() {
  PlayerSettings::SetCameraShake(SliderValue(pauseUi.cameraShakeSlider));
  // The rig takes the value read back from PlayerSettings, so it agrees with what the settings
  // hold rather than with the raw slider.
  if (rl::CarCameraRig* rig = TheManager::handles.carCamera.get()) rig->joltShare = PlayerSettings::CameraShake();
}

// ---- Gears ----

void MenuController::EnableManualShifting() {
  // Applies the mode without saving it; ManualShiftingButton is the one that also saves. Without a
  // car the gear panel and the button colours still change.
  if (rl::VehicleController* vc = TheManager::handles.carController.get()) vc->automaticGear = false;
  SetActive(hud.manualGearShiftingParent, true);
  SetDefaultColor(pauseUi.EnableManualShiftingButton.get(), view.controllerActivatedColor);
  SetDefaultColor(pauseUi.EnableAutomaticShiftingButton.get(), view.controllerDefaultColor);
}

void MenuController::EnableAutomaticShifting() {
  if (rl::VehicleController* vc = TheManager::handles.carController.get()) vc->automaticGear = true;
  SetActive(hud.manualGearShiftingParent, false);
  SetDefaultColor(pauseUi.EnableManualShiftingButton.get(), view.controllerDefaultColor);
  SetDefaultColor(pauseUi.EnableAutomaticShiftingButton.get(), view.controllerActivatedColor);
}

void MenuController::ManualShiftingButton() {
  EnableManualShifting();
  // The saved value is 1 for manual and 0 for automatic.
  SaveData::SetInt(PlayerKey(keys::kCurrentGearShiftingType), 1);
}

void MenuController::AutomaticShiftingButton() {
  EnableAutomaticShifting();
  SaveData::SetInt(PlayerKey(keys::kCurrentGearShiftingType), 0);
}

void MenuController::GearUp() {
  rl::VehicleController* vc = TheManager::handles.carController.get();
  // Gears count from 0, so with six of them the last is 5 and a shift up from there is ignored, as
  // is one asked for while a change is under way.
  if (!vc || vc->currentGear() >= vc->gearCount() - 1 || vc->changingGear()) return;
  // From reverse the step up goes to gear 0, whatever number the current gear has.
  vc->ChangeGear(vc->direction() == -1 ? 0 : vc->currentGear() + 1);
}

void MenuController::GearDown() {
  rl::VehicleController* vc = TheManager::handles.carController.get();
  // From gear 0 this asks for -1; once the gear is below 0 there is nothing lower to go to.
  if (!vc || vc->currentGear() < 0) return;
  vc->ChangeGear(vc->currentGear() - 1);  // below first: reverse
}

// ---- Driving aids ----

void MenuController::AbsButton() {
  rl::VehicleController* vc = TheManager::handles.carController.get();
  if (!vc) return;
  // The state lives on the car's controller and is not saved here. The two indicators are set
  // after the flip, so they show the new state.
  vc->ABS = !vc->ABS;
  SetActive(pauseUi.absOnObject, vc->ABS);
  SetActive(pauseUi.absOffObject, !vc->ABS);
}

void MenuController::EspButton() {
  rl::VehicleController* vc = TheManager::handles.carController.get();
  if (!vc) return;
  // One button flips both aids, each from its own state, and the indicators show ESP.
  vc->ESP = !vc->ESP;
  vc->TCS = !vc->TCS;
  SetActive(pauseUi.espOnObject, vc->ESP);
  SetActive(pauseUi.espOffObject, !vc->ESP);
}

void MenuController::DriftGripButton() {
  // With driftExtremeMode on, FinalizeDrifting leaves driftMode and the car's handling alone when
  // a drift ends. With it off, the end of a drift clears driftMode and puts the grip settings
  // back.
  TheManager::scene.driftExtremeMode = !TheManager::scene.driftExtremeMode;
  TheManager::scene.driftMode = !TheManager::scene.driftMode;
  if (rl::VehicleController* vc = TheManager::handles.carController.get()) {
    if (TheManager::scene.driftMode) vc->ApplyDriftSettings();
    else vc->ApplyGripSettings();
  }
  SetActive(pauseUi.driftOnObject, TheManager::scene.driftExtremeMode);
  SetActive(pauseUi.gripOnObject, !TheManager::scene.driftExtremeMode);
}

// ---- Headlights ----

void MenuController::HeadLightsButton() {
  if (view.headLightsOn) DisableHeadLights();
  else EnableHeadLights();
}

void MenuController::EnableHeadLights() {
  SetActive(TheManager::handles.headLightsParent, true);
  SetDefaultColor(hud.headLightButton.get(), rl::Color::White());
  // Flares belong to the chase view only. The text must match the one UseTPSCamera writes; that
  // method brings them back when the view changes while the lights are on.
  SetActive(TheManager::handles.headLensFlares, view.currentCameraMode == "TPS");
  view.headLightsOn = true;
  SetActive(hud.headlightsOnObject, true);
  SetActive(hud.headlightsOffObject, false);
}

void MenuController::DisableHeadLights() {
  SetActive(TheManager::handles.headLightsParent, false);
  SetDefaultColor(hud.headLightButton.get(), {0.5f, 0.5f, 0.5f, 1});
  SetActive(TheManager::handles.headLensFlares, false);
  // Clearing the flag also keeps UseTPSCamera from switching the flares on again at the next
  // change of view.
  view.headLightsOn = false;
  SetActive(hud.headlightsOnObject, false);
  SetActive(hud.headlightsOffObject, true);
}

// ---- Units ----

void MenuController::UseKM() {
  PlayerSettings::UseKM();
  ApplyUnits(false);
}

void MenuController::UseMile() {
  PlayerSettings::UseMile();
  ApplyUnits(true);
}

void MenuController::ApplyUnits(bool miles) {
  // Has to come first: the multiplier and both unit names below are read from TheManager::units.
  PlayerSettings::SetUnits(miles);
  mileMultiplier = TheManager::units.mileMultiplier;
  SetDefaultColor(pauseUi.kmButton.get(), miles ? view.controllerDefaultColor : view.controllerActivatedColor);
  SetDefaultColor(pauseUi.mileButton.get(), miles ? view.controllerActivatedColor : view.controllerDefaultColor);
  for (auto& l : hud.KMLabels)
    if (auto* label = l.get()) label->SetText(TheManager::units.currentDistanceUnit);
  for (auto& l : hud.KMHLabels)
    if (auto* label = l.get()) label->SetText(TheManager::units.currentSpeedUnit);
  // Last, once the new multiplier and the unit names are in place.
  WritePauseStatistics();
}

// ---- Pause tabs ----

void MenuController::OpenPauseSettings() {
  SetActive(pauseUi.pauseGeneralParent, false);
  SetActive(pauseUi.pauseSettingsParent, true);
  SetActive(pauseUi.pauseGeneralActivatedSprite, false);
  SetActive(pauseUi.pauseSettingsActivatedSprite, true);
  // The sliders are refilled from the saved values each time the tab opens, so they show the
  // settings in force and not an old position.
  SetSettingsSliders();
  PlayClick();
}

void MenuController::OpenPauseGeneral() {
  SetActive(pauseUi.pauseGeneralParent, true);
  SetActive(pauseUi.pauseSettingsParent, false);
  SetActive(pauseUi.pauseGeneralActivatedSprite, true);
  SetActive(pauseUi.pauseSettingsActivatedSprite, false);
  PlayClick();
}

// ---- Reset and repair ----

void MenuController::ResetCar() {
  CarCollision* cc = carCollision();
  rl::GameObject* car = TheManager::handles.carObject.get();
  // A car in free flight, neither touched nor grounded, cannot be reset.
  if (!cc || !car || !(cc->touched || cc->grounded)) return;
  // MeasureJump skips its work while this is set. It is not cleared in this method.
  resetingCar = true;
  const rl::Vec3 forward = car->transform().rotation() * rl::Vec3(0, 0, 1);
  // Only the heading is kept, pitch and roll are dropped, so an overturned car comes back upright
  // facing the same way. A forward of (1, 0, 0) gives 90 degrees, (0, 0, 1) gives 0; with the nose
  // straight up or down the x and z parts vanish and the heading is no longer defined by the car.
  const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
  car->transform().SetRotation(rl::QuatFromEuler({0, yaw, 0}));
  // Lifted 3 m along the up axis so the car drops onto its wheels. Only the spin is stopped below;
  // the linear velocity is not touched.
  car->transform().SetPosition(car->transform().position() + rl::Vec3(0, 3, 0));
  if (auto* body = car->GetComponent<rl::Rigidbody>()) body->SetAngularVelocity(rl::Vec3(0));
  cc->touched = false;
  // Closes an open drift or jump with the distance last measured, before the lift, and then keeps
  // the drop from scoring until the car is driven.
  HoldScoringUntilDriven();
}

void MenuController::RepairCar() {
  TheManager::RepairCarBody();
  ClearCrashSigns();
  // The smoke may not exist, or may already be gone, so it is destroyed only if the reference
  // still resolves; the reference is then cleared in either case.
  if (rl::GameObject* smoke = run.crashFinishedSmoke.get()) engine().Destroy(smoke);
  run.crashFinishedSmoke = nullptr;
}

// ---- Operations callable by name ----

void MenuController::RegisterSettingsOperations() {
  // The table holds methods without parameters. ApplyControllerType and ApplyUnits take arguments,
  // so callers by name reach them through entries such as ActivateTiltController and UseMile.
  // Callers use the quoted text, so changing a string breaks them even though the code still
  // compiles.
  ExposeAll(this, {
                      {"ChangeCamera", &MenuController::ChangeCamera},
                      {"UseTPSCamera", &MenuController::UseTPSCamera},
                      {"UseHoodCamera", &MenuController::UseHoodCamera},
                      {"UseInsideCamera", &MenuController::UseInsideCamera},
                      {"ActivateArrowsController", &MenuController::ActivateArrowsController},
                      {"ActivateSteeringController", &MenuController::ActivateSteeringController},
                      {"ActivateTiltController", &MenuController::ActivateTiltController},
                      {"ManualShiftingButton", &MenuController::ManualShiftingButton},
                      {"AutomaticShiftingButton", &MenuController::AutomaticShiftingButton},
                      {"EnableManualShifting", &MenuController::EnableManualShifting},
                      {"EnableAutomaticShifting", &MenuController::EnableAutomaticShifting},
                      {"GearUp", &MenuController::GearUp},
                      {"GearDown", &MenuController::GearDown},
                      {"AbsButton", &MenuController::AbsButton},
                      {"EspButton", &MenuController::EspButton},
                      {"DriftGripButton", &MenuController::DriftGripButton},
                      {"HeadLightsButton", &MenuController::HeadLightsButton},
                      {"EnableHeadLights", &MenuController::EnableHeadLights},
                      {"DisableHeadLights", &MenuController::DisableHeadLights},
                      {"UseKM", &MenuController::UseKM},
                      {"UseMile", &MenuController::UseMile},
                      {"SetArrowSensitivity", &MenuController::SetArrowSensitivity},
                      {"SetSteeringWheelSensitivity", &MenuController::SetSteeringWheelSensitivity},
                      {"SetTiltSensitivity", &MenuController::SetTiltSensitivity},
                      {"SetGuiSizeValue", &MenuController::SetGuiSizeValue},
                      {"SetGuiSizes", &MenuController::SetGuiSizes},
                      {"SetAudioVolume", &MenuController::SetAudioVolume},
                      {"SetCameraViewDistance", &MenuController::SetCameraViewDistance},
                      {"SetCameraShake", &MenuController::SetCameraShake},
                      {"OpenPauseGeneral", &MenuController::OpenPauseGeneral},
                      {"OpenPauseSettings", &MenuController::OpenPauseSettings},
                      {"ResetCar", &MenuController::ResetCar},
                      {"RepairCar", &MenuController::RepairCar},
                  });
}

}  // namespace redline
