// menu_speed_camera.cpp — the speed cameras and the league check.
//   A pass at the required speed or faster captures: the map stands still (time scale 0) behind
//   the capture screen, which looks back at the car along the camera's facing, level, and shows
//   the prize and the speed driven; the prize and the camera's next level are stored at once, the
//   next level's camera is placed, level points are added, "TotalWin" counts one more and the
//   league check runs. A pass slower than that but at 30 km/h or more shows the too-slow panel with
//   the required and the driven speed and the lower-speed offer; slower passes are not judged.
//   The info panel opens as a camera comes into view and closes by itself.
//   The league check stores the league the player's cups have reached and opens the league panel.
// Operations: SpeedCamera, EventInfo, DisableCapturedSpeed, DisableTooSlow, DisableFastEventInfo,
// LowerSpeed, CheckForNextLeague, NextLeague, DisableNextLeagueParent.
//
// Speeds shown are km/h times the unit factor: the captured speed upward, the required speed on
// the too-slow panel to the nearest integer and the driven speed there downward.
#include <algorithm>
#include <cmath>

#include "core/ui_refs.h"
#include "core/number_format.h"
#include "core/the_manager.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/menu_controller.h"
#include "gameplay/menu_keys.h"
#include "gameplay/world/event_properties.h"
#include "gameplay/world/speed_camera_keeper.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "platform/physics/car_camera_rig.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "save/save_data.h"

namespace redline {

namespace {
constexpr double kCaptureSeconds = 4;   // real seconds the capture screen stays without a press
constexpr double kTooSlowSeconds = 6;   // seconds the too-slow panel stays (its offer can be taken)
constexpr double kFastInfoSeconds = 4;  // seconds the info panel stays
constexpr double kRollOutSeconds = 3;   // game seconds a captured camera's next level lets the car go
constexpr rl::Vec3 kCapturePivot{0, -0.5f, 0.7f};

void SetAlpha(const rl::Ref<rl::GameObject>& o, float alpha) {
  if (rl::GameObject* p = o.get())
    if (auto* w = p->GetComponent<rl::Widget>()) w->SetAlpha(alpha);
}

// Shows `o` from alpha 0 and replays its fade.
void Replay(const rl::Ref<rl::GameObject>& o) {
  rl::GameObject* p = o.get();
  if (!p) return;
  SetAlpha(o, 0);
  p->SetActive(true);
  TheManager::AlphaTweener(p);
}

// Degrees about the vertical axis that `q` turns +z to.
float YawOf(const rl::Quat& q) {
  const rl::Vec3 f = q * rl::Vec3(0, 0, 1);
  return glm::degrees(std::atan2(f.x, f.z));
}

std::string SpeedText(double kmh) { return std::to_string(static_cast<long long>(kmh)); }
float SpeedAtTrigger(const rl::VehicleController& vc) { return SpeedCameraKeeper::SpeedAtTrigger(vc.speed()); }
}  // namespace

// ---- The pass ----

void MenuController::SpeedCamera() {
  const rl::VehicleController* vc = TheManager::handles.carController.get();
  EventProperties* camera = currentEvent();
  if (!vc || !camera || xrun.capturing) return;
  if (run.phase != EventPhase::None) return;
  if (camera->eventNo == xrun.lastCapturedNo && engine().time().time < xrun.capturedUntil + kRollOutSeconds) return;
  xrun.currentSpeed = SpeedAtTrigger(*vc);
  if (const auto* keeper = camera->gameObject()->GetComponent<SpeedCameraKeeper>())
    xrun.requiredSpeed = keeper->requiredSpeed;
  xrun.currentReward = camera->cashReward;
  if (xrun.currentSpeed < xrun.requiredSpeed) {
    if (xrun.currentSpeed < SpeedCameraKeeper::kJudgedFromSpeed) return;
    // Too slow: the camera stays and can be tried again.
    PlaySpeedCapturedClip();
    xrun.tooSlowCamera = camera;
    Replay(eventXUi.tooSlowParent);
    SetText(eventXUi.tooSlowRequiredSpeedLabel, SpeedText(std::round(double(xrun.requiredSpeed) * mileMultiplier)));
    SetText(eventXUi.tooSlowCapturedSpeedLabel, SpeedText(std::floor(double(xrun.currentSpeed) * mileMultiplier)));
    if (auto* l = eventXUi.tooSlowCapturedSpeedLabel.get()) TheManager::ScaleTweener(l->gameObject());
    Replay(eventXUi.flash);
    SetText(eventXUi.lowerSpeedDiamondLabel, std::to_string(eventLevelNoZero));
    const auto* keeper = camera->gameObject()->GetComponent<SpeedCameraKeeper>();
    const bool canLower = keeper && keeper->CanLower();
    SetActive(eventXUi.lowerSpeedButtonObject, canLower);
    if (keeper && canLower) {
      const float lowered = SpeedCameraKeeper::Lowered(keeper->requiredSpeed, 1, keeper->lowestSpeed);
      SetText(eventXUi.lowerRequiredSpeedLabel, "ASK " + SpeedText(std::round(double(lowered) * mileMultiplier)) + " " +
                                                    TheManager::units.currentSpeedUnit);
    }
    SetAlpha(eventXUi.tooSlowRequiredPivot, 0);
    SetAlpha(eventXUi.tooSlowBackEffect, 0);
    SetAlpha(eventXUi.tooSlowText, 0);
    if (rl::GameObject* p = eventXUi.tooSlowBackground.get()) TheManager::ScaleTweener(p);
    for (const auto* pivot : {&eventXUi.tooSlowCapturedPivot, &eventXUi.tooSlowRequiredPivot})
      if (rl::GameObject* p = pivot->get()) {
        TheManager::PositionTweener(p);
        TheManager::AlphaTweener(p);
      }
    if (rl::GameObject* p = eventXUi.tooSlowText.get()) {
      TheManager::AlphaTweener(p);
      TheManager::PositionTweener(p);
    }
    if (rl::GameObject* p = eventXUi.tooSlowBackEffect.get()) {
      TheManager::ScaleTweener(p);
      TheManager::AlphaTweener(p);
    }
    if (xrun.tooSlowCo) StopSequence(xrun.tooSlowCo);
    xrun.tooSlowCo = StartSequence(TooSlowCo());
    return;
  }

  // Captured.
  xrun.capturing = true;
  DisableTooSlow();
  xrun.cameraModeBeforeCapture = view.currentCameraMode;
  UseTPSCamera();
  rl::CarCameraRig* rig = TheManager::handles.carCamera.get();
  if (rig) rig->shakeEnabled = false;
  engine().time().timeScale = 0;

  const std::string type = camera->eventType, number = camera->eventNo;
  xrun.lastCapturedNo = number;
  xrun.capturedUntil = 1e30;  // until the capture screen closes
  const int reward = std::max(0, camera->cashReward), cups = camera->cupReward;
  {
    // The prize, the level and the win: one player action, one commit.
    SaveData::Batch batch;
    SaveData::AddInt(PlayerKey(keys::kCash), reward);
    SaveData::AddInt(keys::Event(type, number), 1);
    SaveData::AddInt(PlayerKey(keys::kTotalWin), 1);
  }
  const int level = SaveData::GetInt(keys::Event(type, number));
  GamePlayManager* gpm = GamePlayManager::Instance;
  const std::string next = "Events/EventStarters/" + std::to_string(level) + "/" + type + "/" + number;
  xrun.nextCameraMarker = {};
  if (gpm && gpm->eventsParent)
    if (auto t = engine().resources().Load<rl::Template>(next))
      if (rl::GameObject* placed = rl::Instantiate(*t, gpm->eventsParent.get())) {
        // Placed now, shown once the capture screen closes: its beam would stand in the picture.
        placed->SetActive(false);
        xrun.nextCameraMarker = placed;
      }
  TheManager::AddLevelPoints(float(reward) / 10.f + float(cups) * 10.f);

  PlaySpeedCapturedClip();
  CheckForNextLeague();

  Replay(eventXUi.speedCapturedParent);
  SetText(eventXUi.speedCamCapturedCashLabel, std::to_string(reward));
  SetText(eventXUi.speedCapturedSpeedLabel, SpeedText(std::ceil(double(xrun.currentSpeed) * mileMultiplier)));
  SetText(eventXUi.speedCapturedUnitLabel, TheManager::units.currentSpeedUnit);
  Replay(eventXUi.flash);
  EnableCarSounds(false);
  SetActive(hud.gamePlayParent, false);

  // The capture looks back at the car along the camera's facing, level.
  if (rig) {
    rig->SnapToYaw(YawOf(xrun.speedCameraRot) - 180.f);
    if (rl::GameObject* cam = rig->cameraObject())
      if (rl::GameObject* pivot = cam->FindChild("Pivot")) pivot->transform().SetLocalPosition(kCapturePivot);
  }
  ResetCarInputs();
  // The camera goes with its icon; its marker's root with it.
  rl::GameObject* marker = camera->gameObject()->parent();
  eventProperties = nullptr;
  engine().Destroy(marker && marker->parent() ? marker : camera->gameObject());
  if (xrun.captureCo) StopSequence(xrun.captureCo);
  xrun.captureCo = StartSequence(CaptureScreenCo());
}

rl::Sequence MenuController::CaptureScreenCo() {
  co_await rl::WaitRealSeconds(kCaptureSeconds);
  xrun.captureCo = {};
  DisableCapturedSpeed();
}

rl::Sequence MenuController::TooSlowCo() {
  co_await rl::WaitSeconds(kTooSlowSeconds);
  xrun.tooSlowCo = {};
  DisableTooSlow();
}

void MenuController::DisableCapturedSpeed() {
  if (!xrun.capturing) return;
  xrun.capturing = false;
  if (xrun.captureCo) StopSequence(xrun.captureCo);
  xrun.captureCo = {};
  engine().time().timeScale = 1;
  xrun.capturedUntil = engine().time().time;
  SetActive(eventXUi.speedCapturedParent, false);
  SetActive(hud.gamePlayParent, true);
  SetActive(xrun.nextCameraMarker, true);
  xrun.nextCameraMarker = {};
  EnableCarSounds(true);
  if (rl::CarCameraRig* rig = TheManager::handles.carCamera.get()) {
    rig->shakeEnabled = true;
    if (rl::GameObject* cam = rig->cameraObject())
      if (rl::GameObject* pivot = cam->FindChild("Pivot")) pivot->transform().SetLocalPosition(rl::Vec3(0));
    if (defMaxFOV > 0) rig->maxFOV = defMaxFOV;
    if (defMinFOV > 0 && TheManager::visit.boosting) rig->minFOV = defMinFOV;
    rig->Snap();
  }
  if (xrun.cameraModeBeforeCapture == "Inside") UseInsideCamera();
  else if (xrun.cameraModeBeforeCapture == "Hood") UseHoodCamera();
}

void MenuController::DisableTooSlow() {
  if (xrun.tooSlowCo) StopSequence(xrun.tooSlowCo);
  xrun.tooSlowCo = {};
  SetActive(eventXUi.tooSlowParent, false);
  xrun.tooSlowCamera = nullptr;
}

// ---- The lower-speed offer ----

void MenuController::LowerSpeed() {
  EventProperties* camera = xrun.tooSlowCamera.get();
  auto* keeper = camera ? camera->gameObject()->GetComponent<SpeedCameraKeeper>() : nullptr;
  if (!keeper || !keeper->CanLower()) return;
  const int price = eventLevelNoZero;
  if (SaveData::GetInt(PlayerKey(keys::kDiamond)) < price) {
    OpenMarket();
    return;
  }
  {
    SaveData::Batch batch;  // the diamonds and the count together
    SaveData::AddInt(PlayerKey(keys::kDiamond), -price);
    SaveData::AddInt(SpeedCameraKeeper::LowerSpeedKey(camera->eventNo), 1);
  }
  keeper->ApplyStoredCount();
  UpdateTopBar();
  SetText(eventXUi.tooSlowRequiredSpeedLabel, SpeedText(std::round(double(keeper->requiredSpeed) * mileMultiplier)));
  SetActive(eventXUi.lowerSpeedButtonObject, false);
}

// ---- The info panel ----

void MenuController::EventInfo(rl::GameObject* eventPropertiesObject) {
  if (!eventPropertiesObject) return;
  const auto* record = eventPropertiesObject->GetComponent<EventProperties>();
  if (!record) {
    // The record may sit on a child of the object handed over (the camera's trigger).
    for (size_t i = 0; i < eventPropertiesObject->childCount() && !record; ++i)
      record = eventPropertiesObject->child(i)->GetComponent<EventProperties>();
  }
  if (!record || record->eventName != "SpeedCamera") return;
  const auto* keeper = record->gameObject()->GetComponent<SpeedCameraKeeper>();
  const float required = keeper ? keeper->requiredSpeed : 0;
  SetText(eventXUi.fastEventNameLabel, "SPEED CAMERA");
  SetText(eventXUi.fastEventPurposeLabel,
          SpeedText(std::ceil(double(required) * mileMultiplier)) + " " + TheManager::units.currentSpeedUnit);
  SetText(eventXUi.fastEventCashLabel, std::to_string(record->cashReward));
  Replay(eventXUi.fastEventInfoParent);
  xrun.fastEventObject = eventPropertiesObject;
  if (xrun.fastInfoCo) StopSequence(xrun.fastInfoCo);
  xrun.fastInfoCo = StartSequence(FastEventInfoCo());
}

rl::Sequence MenuController::FastEventInfoCo() {
  co_await rl::WaitSeconds(kFastInfoSeconds);
  xrun.fastInfoCo = {};
  DisableFastEventInfo();
}

void MenuController::DisableFastEventInfo() { SetActive(eventXUi.fastEventInfoParent, false); }

// ---- The league check ----

void MenuController::CheckForNextLeague() {
  const int stored = SaveData::GetInt(PlayerKey(keys::kCurrentEventLevel));
  if (stored == 10) return;
  const int league = TheManager::currentEventLevel(TheManager::currentLeague(TheManager::currentCup()));
  if (league == stored || league < 0) return;
  SaveData::SetInt(PlayerKey(keys::kCurrentEventLevel), league);
  NextLeague();
}

void MenuController::NextLeague() {
  const int league = SaveData::GetInt(PlayerKey(keys::kCurrentEventLevel));
  eventLevel = league;
  eventLevelNoZero = std::clamp(league, 1, 10);
  if (league >= 0 && league < int(TheManager::leagues.size()))
    SetText(eventXUi.nextLeagueLabel, TheManager::leagues[size_t(league)]);
  Replay(eventXUi.nextLevelParent);
}

void MenuController::DisableNextLeagueParent() {
  if (rl::VehicleController* vc = TheManager::handles.carController.get()) vc->handbrakeInput = 0;
  SetActive(eventXUi.nextLevelParent, false);
  engine().resources().UnloadUnused();
}

// ---- Operations callable by name ----

void MenuController::RegisterSpeedCameraOperations() {
  ExposeAll(this, {
                      {"SpeedCamera", &MenuController::SpeedCamera},
                      {"DisableCapturedSpeed", &MenuController::DisableCapturedSpeed},
                      {"DisableTooSlow", &MenuController::DisableTooSlow},
                      {"DisableFastEventInfo", &MenuController::DisableFastEventInfo},
                      {"LowerSpeed", &MenuController::LowerSpeed},
                      {"CheckForNextLeague", &MenuController::CheckForNextLeague},
                      {"NextLeague", &MenuController::NextLeague},
                      {"DisableNextLeagueParent", &MenuController::DisableNextLeagueParent},
                  });
}

}  // namespace redline
