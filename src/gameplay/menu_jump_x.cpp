// menu_jump_x.cpp — Jump-X, the drive-through ramp: entered at 30 km/h or more it flashes, plays
// its sound and opens a 1.5 s window (real time); a jump whose score popup starts inside the window
// is an attempt, shown by the attempt banner; landing beyond the ramp's required metres completes
// the event (prize, level, next marker, result panel), landing at or short of them shows the
// failed banner for 4 s and leaves the ramp in place for another try.
// Operations: JumpX, JumpXCo, JumpXFailedCo, DisableFlash; the scoring's hooks ShowJumpXAttempt
// (a popup started in the window) and JudgeJumpX (the landing).
#include <algorithm>

#include "core/ui_refs.h"
#include "core/number_format.h"
#include "core/the_manager.h"
#include "gameplay/menu_controller.h"
#include "gameplay/menu_keys.h"
#include "gameplay/world/event_properties.h"
#include "gameplay/world/speed_camera_keeper.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "save/save_data.h"

namespace redline {

namespace {
constexpr float kArmingSpeed = 30;      // km/h at the ramp
constexpr double kWindowSeconds = 1.5;  // real seconds in which a jump counts as an attempt
constexpr double kFailedBannerSeconds = 4;

// Shows `o` from alpha 0 and replays its fade.
void Replay(const rl::Ref<rl::GameObject>& o) {
  rl::GameObject* p = o.get();
  if (!p) return;
  if (auto* w = p->GetComponent<rl::Widget>()) w->SetAlpha(0);
  p->SetActive(true);
  TheManager::AlphaTweener(p);
}
float SpeedAtTrigger(const rl::VehicleController& vc) { return SpeedCameraKeeper::SpeedAtTrigger(vc.speed()); }
}  // namespace

void MenuController::PlaySpeedCapturedClip() {
  if (!xrun.speedCapturedClip)
    xrun.speedCapturedClip = engine().resources().Load<rl::AudioClip>("Audios/SpeedCaptured");
  if (auto* fx = sound.effectAudioSource.get(); fx && xrun.speedCapturedClip) fx->PlayOneShot(xrun.speedCapturedClip);
}

void MenuController::JumpX() {
  const rl::VehicleController* vc = TheManager::handles.carController.get();
  EventProperties* ramp = currentEvent();
  if (!vc || !ramp) return;
  // A ramp counts in free roam only (during a staged run the markers are hidden anyway).
  if (run.phase != EventPhase::None || score.driftEventMode) return;
  xrun.currentSpeed = SpeedAtTrigger(*vc);
  if (xrun.currentSpeed < kArmingSpeed) return;
  xrun.jumpXRamp = ramp;
  score.requiredMeter = ramp->requiredMeter;
  xrun.currentReward = ramp->cashReward;
  PlaySpeedCapturedClip();
  Replay(eventXUi.flash);
  if (xrun.jumpXCo) StopSequence(xrun.jumpXCo);
  xrun.jumpXCo = StartSequence(JumpXCo());
}

rl::Sequence MenuController::JumpXCo() {
  score.jumpXActivated = true;
  co_await rl::WaitRealSeconds(kWindowSeconds);
  score.jumpXActivated = false;
  xrun.jumpXCo = {};
}

void MenuController::ShowJumpXAttempt() {
  if (!score.jumpXStarted) return;
  if (auto* l = eventXUi.jumpXRequiredLabel.get()) l->SetText("BEAT " + std::to_string(score.requiredMeter) + " M");
  SetActive(eventXUi.jumpXFailedParent, false);
  Replay(eventXUi.jumpXStartedParent);
}

void MenuController::JudgeJumpX(float meters) {
  if (!score.jumpXStarted) return;
  score.jumpXStarted = false;
  SetActive(eventXUi.jumpXStartedParent, false);
  EventProperties* ramp = xrun.jumpXRamp.get();
  xrun.jumpXRamp = nullptr;
  if (!ramp || run.phase != EventPhase::None) return;
  if (meters > float(ramp->requiredMeter)) {
    // The result flow of the staged kinds, entered without a start: that start's loss count is
    // put in before the finish turns a counted loss into a win, in one commit with it.
    eventProperties = ramp;
    run.phase = EventPhase::Running;
    run.zeroLose = false;
    SaveData::Batch batch;
    SaveData::AddInt(keys::kTotalLose, 1);
    FinishedEvent();
    return;
  }
  Replay(eventXUi.jumpXFailedParent);
  if (xrun.jumpXFailedCo) StopSequence(xrun.jumpXFailedCo);
  xrun.jumpXFailedCo = StartSequence(JumpXFailedCo());
}

rl::Sequence MenuController::JumpXFailedCo() {
  co_await rl::WaitSeconds(kFailedBannerSeconds);
  SetActive(eventXUi.jumpXFailedParent, false);
  xrun.jumpXFailedCo = {};
}

void MenuController::DisableFlash() { SetActive(eventXUi.flash, false); }

// ---- Operations callable by name ----

void MenuController::RegisterJumpXOperations() {
  ExposeAll(this, {
                      {"JumpX", &MenuController::JumpX},
                      {"DisableFlash", &MenuController::DisableFlash},
                  });
}

}  // namespace redline
