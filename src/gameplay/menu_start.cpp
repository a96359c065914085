// menu_start.cpp — the map controller's start-up and per-frame loop.
// Operations: Awake (the instance and the table of operations), AwakeCall, StartCall, Update,
// UpdateDriveKM, SaveCurrentValues, ResetCarInputs, StopCarForVisual, EnableCarSounds,
// SetActiveAllButtons, DisableRenderTexture, DestroyFader, DisableFaderPanel.
#include <algorithm>

#include "controls/pedals.h"
#include "controls/steering.h"
#include "core/player_settings.h"
#include "core/car_keeper.h"
#include "core/number_format.h"
#include "core/the_manager.h"
#include "gameplay/car_collision.h"
#include "gameplay/menu_controller.h"
#include "gameplay/menu_keys.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/physics/car_camera_rig.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/camera.h"
#include "platform/render/image_effects.h"
#include "platform/render/light.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace redline {

// Brings the map controller to life, runs its per-frame work and keeps the distance statistics.
// Awake claims the single instance and registers the operations callable by name; AwakeCall then
// reads the saved values of player and car, and StartCall applies state to car, camera and menus
// and sets started_, without which Update returns at once. AwakeCall belongs first, as the fader
// it raises is lowered by a sequence that StartCall starts. Slower work runs in sequences beside
// Update: DriveKMLoop samples the distance, while short ones lift the fader, hold the car still
// and start the music.
MenuController* MenuController::Instance = nullptr;
float MenuController::defMinFOV = 0;
float MenuController::defMaxFOV = 0;

void MenuController::Awake() {
  if (Instance && Instance != this && !Instance->destroyed()) {
    engine().Destroy(this);
    return;
  }
  Instance = this;
  gameObject()->scene()->RegisterController(this);
  RegisterStartOperations();
  RegisterHudOperations();
  RegisterScoringOperations();
  RegisterPickupOperations();
  RegisterWorldOperations();
  RegisterSettingsOperations();
  RegisterPauseOperations();
  RegisterLeaveOperations();
  RegisterEventOperations();
  RegisterStagedOperations();
  RegisterBetOperations();
  RegisterDriftXOperations();
  RegisterJumpXOperations();
  RegisterSpeedCameraOperations();
  RegisterAdOperations();
  RegisterGhostOperations();
}

void MenuController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  ForgetAdHandlers();
}

CarCollision* MenuController::carCollision() const {
  rl::GameObject* car = TheManager::handles.carObject.get();
  return car ? car->GetComponent<CarCollision>() : nullptr;
}

void MenuController::CarPlaced() {
  rl::GameObject* car = TheManager::handles.carObject.get();
  if (!car) return;
  // Both points start again from where the car now stands, so a distance measured from them later
  // leaves out the move that placed it.
  score.jumpedPoint = score.prevDriftPoint = car->transform().position();
}

void MenuController::AwakeCall() {
  score.driftEventMode = false;
  TheManager::visit.burnedTires = false;
  if (auto* f = hud.faderpanel.get()) f->SetActive(true);
  TheManager::GetCurrentCarValues(true);

  ApplyControllerType(PlayerSettings::Controller(), /*store=*/false);

  stats.startedDriveKM = SaveData::GetFloat(PlayerKey(keys::kDriveKM));
  if (rl::CarCameraRig* rig = TheManager::handles.carCamera.get()) {
    defMinFOV = rig->minFOV;
    defMaxFOV = rig->maxFOV;
  }
  if (auto* music = sound.musicAudioSource.get()) music->SetVolume(PlayerSettings::AudioVolume());
  rl::Resources& res = engine().resources();
  sound.generalClick = res.Load<rl::AudioClip>("Audios/GeneralClick");

  eventLevelNoZero = std::clamp(eventLevel, 1, 10);
  DisableHeadLights();

  // Units as stored; anything else than the two known values is kilometres, left unstored.
  const auto miles = PlayerSettings::StoredMiles();
  if (!miles) ApplyUnits(false);
  else if (*miles) UseMile();
  else UseKM();

  sound.crashHumanClips = res.LoadAll<rl::AudioClip>("Audios/CrashHuman", {"wav"});
  if (!audioReverbZone) audioReverbZone = engine().Find("audioReverbZone");  // map content, if the map has one

  const std::string& id = TheManager::currentCar.currentCarID;
  stats.startedCarDriveKM = SaveData::GetFloat(keys::Car(id, keys::kTotalDrive));
  stats.startedDriftKM = SaveData::GetFloat(keys::Car(id, keys::kTotalDrift));
  stats.startedJumpKM = SaveData::GetFloat(keys::Car(id, keys::kTotalJump));

  if (auto* nos = hud.nosParent.get()) nos->SetActive(TheManager::currentCar.currentNitroLevel > 0);
}

void MenuController::StartCall() {
  const std::string& id = TheManager::currentCar.currentCarID;
  score.bestDriftScore = SaveData::GetFloat(keys::Car(id, keys::kBestDrift));
  score.bestJumpScore = SaveData::GetFloat(keys::Car(id, keys::kBestJump));
  if (rl::Light* light = TheManager::handles.headLight.get()) defaultRange = light->range;
  if (rl::CarCameraRig* rig = TheManager::handles.carCamera.get()) rig->joltShare = PlayerSettings::CameraShake();

  StartSequence(DisableRenderTextureLater());

  TheManager::SetBrakeMaterial(TheManager::brakeLightsOnDefaultEmmision);
  if (CarCollision* cc = carCollision()) cc->menuController = this;
  rl::VehicleController* vc = TheManager::handles.carController.get();
  if (vc) vc->handbrakeInput = 0;

  rl::GameObject* car = TheManager::handles.carObject.get();
  if (car) stats.lastCarPosition = stats.currentCarPosition = car->transform().position();
  UpdateDriveKM();
  StartSequence(DriveKMLoop());

  if (rl::Rigidbody* body = car ? car->GetComponent<rl::Rigidbody>() : nullptr) {
    body->SetVelocity(rl::Vec3(0));
    body->SetAngularVelocity(rl::Vec3(0));
  }

  // One gauge segment per 100 units of the tank; a segment is hidden with its back.
  const float maxNos = vc ? vc->maxNoS : TheManager::perf.maxNosTank;
  auto showSegment = [](const rl::Ref<rl::Sprite>& s, bool show) {
    if (rl::Sprite* fill = s.get())
      if (rl::GameObject* back = fill->gameObject()->parent()) back->SetActive(show);
  };
  showSegment(hud.nosTankRateTwo, maxNos >= 150);
  showSegment(hud.nosTankRateThree, maxNos >= 250);

  StartSequence(KeepCarSamePlace());

  if (TheManager::currentGearShiftingType() == 1) EnableManualShifting();
  else EnableAutomaticShifting();

  ApplySensitivities();
  SetSettingsSliders();
  ApplyGhostsSetting();

  if (CarKeeper* keeper = TheManager::handles.carKeeper.get()) {
    if (auto* hood = keeper->hoodCameraTransform.get()) hood->SetActive(false);
    if (auto* inside = keeper->insideCameraTransform.get()) inside->SetActive(false);
  }
  SetGuiSizes();

  if (rl::CarCameraRig* rig = TheManager::handles.carCamera.get()) view.stockTpsHeight = rig->height;
  UseTPSCamera();
  ApplyCameraViewDistance();

  // The blur behind menus sits on the gameplay camera, off while driving.
  if (rl::GameObject* cam = TheManager::handles.mainGamePlayCam.get()) {
    rl::BlurEffect* blur = cam->GetComponent<rl::BlurEffect>();
    if (!blur) {
      blur = cam->AddComponent<rl::BlurEffect>();
      blur->SetEnabled(false);
    }
    constantBlurEffect = blur;
  }
  if (vc) vc->speedUnitMultiplier = TheManager::units.mileMultiplier;
  // The driving aids' toggles show the car's own settings.
  auto show = [](const rl::Ref<rl::GameObject>& o, bool on) {
    if (auto* p = o.get()) p->SetActive(on);
  };
  if (vc) {
    show(pauseUi.absOnObject, vc->ABS);
    show(pauseUi.absOffObject, !vc->ABS);
    show(pauseUi.espOnObject, vc->ESP);
    show(pauseUi.espOffObject, !vc->ESP);
  }
  show(pauseUi.driftOnObject, TheManager::scene.driftExtremeMode);
  show(pauseUi.gripOnObject, !TheManager::scene.driftExtremeMode);

  ResetCarInputs();
  StartSequence(PlayLoop());
  HoldScoringUntilDriven();
  started_ = true;
}

void MenuController::Update() {
  if (!started_) return;
  UpdateSpeedometer();
  ReleaseScoringOnceDriven();
  MeasureJump();
  LandJump();
  AccumulateDrift();
  UpdateNitroGauge();
  UpdateDamage();
  if (!score.collidedDrifting && score.scoreToShow < 2)
    if (auto* popup = scoreUi.scorePopupParent.get()) popup->SetActive(false);
  UpdateWrongWay();
  if (auto* needle = hud.rpmArrowGui.get())
    if (const rl::VehicleController* vc = TheManager::handles.carController.get())
      needle->gameObject()->transform().SetLocalEulerAngles({0, 0, vc->engineRPM() / -160.f});
  if (score.cashBonusActive) ShowCashBonus();
}

// ---- Distance and statistics ----

void MenuController::UpdateDriveKM() {
  // Adds the straight line since the last sample, in thousandths of a world unit: 25 units of
  // movement add 0.025. Each call moves lastCarPosition forward, so extra calls between the timed
  // ones count nothing twice.
  rl::GameObject* car = TheManager::handles.carObject.get();
  if (!car) return;
  stats.currentCarPosition = car->transform().position();
  stats.driveKM += glm::distance(stats.lastCarPosition, stats.currentCarPosition) / 1000.f;
  stats.lastCarPosition = stats.currentCarPosition;
}

// Has no end of its own. Between samples driveKM lags behind the car by up to the one-second wait,
// which is why UpdateDriveKM can also be called by name.
rl::Sequence MenuController::DriveKMLoop() {
  for (;;) {
    co_await rl::WaitSeconds(1);
    UpdateDriveKM();
  }
}

void MenuController::SaveCurrentValues() {
  const std::string& id = TheManager::currentCar.currentCarID;
  SaveData::Batch statistics;  // one commit for the four distances
  SaveData::SetFloat(PlayerKey(keys::kDriveKM), stats.startedDriveKM + stats.driveKM);
  SaveData::SetFloat(keys::Car(id, keys::kTotalDrive), stats.startedCarDriveKM + stats.driveKM);
  SaveData::SetFloat(keys::Car(id, keys::kTotalDrift), stats.startedDriftKM + stats.driftKM);
  SaveData::SetFloat(keys::Car(id, keys::kTotalJump), stats.startedJumpKM + stats.jumpKM);
}

void MenuController::WritePauseStatistics() {
  if (auto* l = pauseUi.pauseDriveLabel.get()) l->SetText(FormatN2(stats.driveKM * mileMultiplier));
  if (auto* l = pauseUi.pauseDriftLabel.get()) l->SetText(FormatN2(stats.driftKM * mileMultiplier));
  if (auto* l = pauseUi.pauseJumpLabel.get()) l->SetText(FormatN2(stats.jumpKM * mileMultiplier));
  if (auto* l = pauseUi.pauseBestLabel.get())
    l->SetText("BEST DRIFT  " + FormatN0(score.bestDriftScore) + " m        BEST JUMP  " +
               FormatN0(score.bestJumpScore) + " m");
}

// ---- Inputs ----

void MenuController::ResetCarInputs() {
  // Puts the inputs to rest in two places: on the vehicle, and on the on-screen controls across
  // the scene, whose remembered state would otherwise outlast the reset. Without a vehicle the
  // controls are still reset.
  rl::VehicleController* vc = TheManager::handles.carController.get();
  rl::Scene* scene = gameObject()->scene();
  std::vector<GasButton*> gas;
  std::vector<HandBrakeButton*> handbrakes;
  std::vector<ArrowsControlButton*> arrows;
  for (auto& root : scene->roots()) {
    root->GetComponentsInChildren(gas, true);
    root->GetComponentsInChildren(handbrakes, true);
    root->GetComponentsInChildren(arrows, true);
  }
  if (vc) vc->gasInput = 0;
  for (GasButton* g : gas) {
    g->input = 0;
    g->direction = -10;
  }
  for (HandBrakeButton* h : handbrakes)
    if (auto* pivot = h->handBrakeSpritePivot.get()) pivot->transform().SetLocalEulerAngles({0, 0, 0});
  if (vc) vc->steerInput = 0;
  for (ArrowsControlButton* a : arrows) a->rpressing = a->lpressing = false;
  // These two are static and so shared by the arrow buttons; clearing the flags of each button
  // does not reach them.
  ArrowsControlButton::rightInput = ArrowsControlButton::leftInput = 0;
  if (vc) {
    vc->handbrakeInput = 0;
    // Boost rests at 1, while the other inputs rest at 0.
    vc->boostInput = 1;
    vc->brakeInput = 0;
  }
  TheManager::SetActiveLensFlares(false);
  GasButton::pressed = false;
  // Called only after the shared flag and each button's input are cleared, so Pressed finds the
  // released state.
  for (GasButton* g : gas) g->Pressed();
  TheManager::SetBrakeMaterial(TheManager::brakeLightsOnDefaultEmmision);
  // driftMode can survive only under driftExtremeMode. The settings are chosen after this line, so
  // with the extreme mode off the car gets grip settings whatever driftMode was before.
  if (!TheManager::scene.driftExtremeMode) TheManager::scene.driftMode = false;
  if (vc) {
    if (TheManager::scene.driftMode) vc->ApplyDriftSettings();
    else vc->ApplyGripSettings();
  }
}

void MenuController::StopCarForVisual() {
  // The reset has to come first because it releases the handbrake; the writes after it pull the
  // handbrake again and hold the car.
  ResetCarInputs();
  if (rl::VehicleController* vc = TheManager::handles.carController.get()) {
    vc->handbrakeInput = 1;
    vc->gasInput = 0;
    vc->steerInput = 0;
    vc->boostInput = 1;
    vc->brakeInput = 0;
  }
}

void MenuController::EnableCarSounds(bool enabledSources) { TheManager::EnableCarSounds(enabledSources); }

void MenuController::SetActiveAllButtons(bool activated) {
  rl::GameObject* root = hud.allGamePlayButtons.get();
  if (!root) return;
  std::vector<rl::Button*> buttons;
  root->GetComponentsInChildren(buttons, true);
  for (rl::Button* b : buttons) b->SetIsEnabled(activated);
}

// ---- Fades ----

void MenuController::DisableRenderTexture() {
  // This map has no still-picture panel to hide: its camera always draws straight to the
  // screen (the pause menu blurs the live, frozen map instead). Kept for callers by name.
}

rl::Sequence MenuController::DisableRenderTextureLater() {
  co_await rl::WaitSeconds(0.1);
  DisableRenderTexture();
  DisableFaderPanel();
}

// The start fader is destroyed for good, while the panel is only hidden, since RestartZoneCar
// shows it again.
void MenuController::DestroyFader() {
  if (auto* f = hud.faderstart.get()) engine().Destroy(f);
  if (auto* f = hud.faderpanel.get()) f->SetActive(false);
}

// Also ends RestartZoneCar, which is why the event fader goes down here together with the panel.
void MenuController::DisableFaderPanel() {
  if (auto* f = hud.faderpanel.get()) f->SetActive(false);
  if (auto* f = hud.faderEvent.get()) f->SetActive(false);
  if (auto* f = hud.flashEventContinue.get()) f->SetActive(false);
}

// StartCall has already zeroed both speeds; this clears again whatever the car picked up until the
// next frame. The car is fetched after the wait, so a handle that changed meanwhile is respected.
rl::Sequence MenuController::KeepCarSamePlace() {
  co_await rl::NextFrame();
  if (rl::GameObject* car = TheManager::handles.carObject.get())
    if (auto* body = car->GetComponent<rl::Rigidbody>()) {
      body->SetVelocity(rl::Vec3(0));
      body->SetAngularVelocity(rl::Vec3(0));
    }
}

rl::Sequence MenuController::PlayLoop() {
  co_await rl::WaitSeconds(0.1);
  // The volume was set in AwakeCall, so the music begins at the saved level. A missing source or
  // clip simply means no music.
  if (auto* music = sound.musicAudioSource.get(); music && sound.musicClip) {
    music->clip = sound.musicClip;
    music->loop = true;
    music->Play();
  }
}

void MenuController::PlayClick() {
  if (auto* click = sound.clickAudioSource.get(); click && sound.generalClick) click->PlayOneShot(sound.generalClick);
}

// ---- Operations callable by name ----

void MenuController::RegisterStartOperations() {
  ExposeAll(this, {
                      {"AwakeCall", &MenuController::AwakeCall},
                      {"StartCall", &MenuController::StartCall},
                      {"UpdateDriveKM", &MenuController::UpdateDriveKM},
                      {"SaveCurrentValues", &MenuController::SaveCurrentValues},
                      {"ResetCarInputs", &MenuController::ResetCarInputs},
                      {"StopCarForVisual", &MenuController::StopCarForVisual},
                      {"DisableRenderTexture", &MenuController::DisableRenderTexture},
                      {"DestroyFader", &MenuController::DestroyFader},
                      {"DisableFaderPanel", &MenuController::DisableFaderPanel},
                  });
}

}  // namespace redline
