// menu_events_staged.cpp — the three staged kinds that run on a course: Time Trial (checkpoints
// against the timer, with laps), Parkour (an obstacle course of checkpoints, no timer, with a
// return to the last checkpoint and a skip) and Street Show (smash point boxes against the
// timer), and their diamond boosts.
// Operations: StartTimeTrial, StartParkour, StartStreetShow, ExtraTime, ExtraTimeSmash,
// DisableExtraTimeParent, ReturnParkour, NextParkourCheckpoint, FalledFromParkour,
// ActivateReturnParkourAdvisor, DisableReturnParkourAdvisor, StreetShowPointUp,
// StreetShowPointDown, SetStreetShowSliderValue, SmashPointsCoroutine.
//
// Each start sequence waits one real second (the bet page left the time scale at 0), sets the
// course up, counts down 3.5 s and then hands the car to the player as the countdown says GO!.
#include <algorithm>

#include "core/ui_refs.h"
#include "core/number_format.h"
#include "core/the_manager.h"
#include "gameplay/events/checkpoint_keeper.h"
#include "gameplay/events/timer_object.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/menu_controller.h"
#include "gameplay/menu_keys.h"
#include "gameplay/world/event_properties.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "platform/physics/car_camera_rig.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "save/save_data.h"

namespace redline {

namespace {
constexpr int kBoxPoints = 300;  // a point box's worth, plus or minus
constexpr rl::Color kGood{0.35f, 1, 0.4f, 1};
constexpr rl::Color kBad{1, 0.3f, 0.25f, 1};

// Does nothing when no car controller is registered, so the start sequences can run without one.
void EnableCar(bool enabled) {
  if (rl::VehicleController* vc = TheManager::handles.carController.get()) vc->SetEnabled(enabled);
}

// The car handed to the player: control on, handbrake off (the pedals push their own input
// again from the next frame).
void HandOver() {
  EnableCar(true);
  if (rl::VehicleController* vc = TheManager::handles.carController.get()) vc->handbrakeInput = 0;
}

// "+5 secs": the boost's seconds as the default number format prints them.
std::string Seconds(int s) { return std::to_string(s); }

// Returns null, after logging the path, when the content has no such course; the start sequences
// carry on with that null. With atOrigin the pose the course was built with is overwritten by zero
// position and identity rotation, otherwise it is left as instantiated.
rl::GameObject* PlaceCourse(const std::string& path, bool atOrigin) {
  rl::GameObject* course = rl::Instantiate(path, nullptr);
  if (!course) {
    rl::LogError("event: the course \"" + path + "\" is not in the game's content");
    return nullptr;
  }
  if (atOrigin) {
    course->transform().SetPosition(rl::Vec3(0));
    course->transform().SetRotation(rl::IdentityQuat());
  }
  return course;
}

// The integer saved under this event's key, as text, names the level folder in the course path. A
// saved 2 for Time Trial number 5 gives "Events/2/TimeTrials/5_TimeTrial".
std::string LevelOf(const EventProperties& e) {
  return std::to_string(SaveData::GetInt(keys::Event(e.eventType, e.eventNo)));
}
}  // namespace

// ---- What the timed kinds share ----

// The start's last step before GO!: the countdown over the car held still, the limit on the timer.
void MenuController::StartTimedCountdown(float seconds) {
  // The caller must have set run.currentTimerLabel to its own kind's label first, since the limit
  // is written there. The car stays disabled from here until HandOver, which the caller reaches
  // through ArmTimedRun after its own 3.5 s wait.
  SetActive(eventUi.starterWaitParent, true);
  ResetCarInputs();
  EnableCar(false);
  SetText(run.currentTimerLabel, FormatEventTimer(seconds));
  run.countdownCo = StartSequence(CountDownChallenge());
}

// At GO!: the kind's boost button (one diamond), the timer running, the car the player's.
void MenuController::ArmTimedRun(const rl::Ref<rl::GameObject>& boostButton, const rl::Ref<rl::Label>& priceLabel,
                                 float seconds) {
  // Running is the phase that BuyExtraTime and StreetShowPoint test, so boosts and box hits are
  // refused until this has been reached.
  SetActive(boostButton, true);
  SetText(priceLabel, "1");
  ArmTimer(seconds);
  HandOver();
  run.phase = EventPhase::Running;
}

// ---- Time Trial ----

rl::Sequence MenuController::StartTimeTrial() {
  co_await rl::WaitRealSeconds(1);
  // Looked up only after the wait, and with no current event the start ends before anything is
  // changed. The pointer is used again after the countdown for e->time, so the event has to stay
  // alive until then.
  EventProperties* e = currentEvent();
  if (!e) co_return;
  BeginStagedSetup();
  // Must use the same formula as BuyExtraTime, or the button would promise a different amount than
  // it adds: an eventLevelNoZero of 3 shows "+15 secs".
  SetText(eventUi.extraTimeTimeLabel, "+" + Seconds(eventLevelNoZero * 5) + " secs");
  // A lap count of 0 means a course without laps, which gets its own panel and no lap counter.
  if (e->lap != 0) {
    SetActive(eventUi.timeTrialLapParent, true);
    SetActive(eventUi.timeTrialNoLapParent, false);
    SetText(eventUi.totalLapLabel, std::to_string(e->lap));
    run.currentLap = 0;
    SetText(eventUi.currentLapLabel, "0");
  } else {
    SetActive(eventUi.timeTrialLapParent, false);
    SetActive(eventUi.timeTrialNoLapParent, true);
  }
  run.currentTimerLabel = eventUi.timeTrialTimerLabel;
  SetActive(eventUi.timeTrialDashboardParent, true);
  // A Time Trial course is rebuilt on every start, so the previous one goes first; otherwise two
  // courses would stand in the world together.
  if (rl::GameObject* old = run.timeTrialParent.get()) engine().Destroy(old);
  run.timeTrialParent = PlaceCourse("Events/" + LevelOf(*e) + "/TimeTrials/" + e->eventNo + "_TimeTrial", false);
  PlaceCheckpointTrigger("Events/CheckpointCollider", run.timeTrialParent.get(), {0, 1, 1, 0.2f});
  PlaceCar(e->transform().position(), e->transform().rotation());
  // Read only after the course and its trigger have been placed, so the count belongs to this
  // course.
  SetText(eventUi.totalCheckpointLabel, std::to_string(run.checkpoints.size()));
  SetText(eventUi.completedCheckpointLabel, "0");
  StartTimedCountdown(e->time);
  co_await rl::WaitSeconds(3.5);

  ArmTimedRun(eventUi.extraTimeTrialButton, eventUi.extraTimeTrialDiamondLabel, e->time);
  BeginGhostRun();
  co_await rl::WaitSeconds(1);
}

// ---- Parkour ----

rl::Sequence MenuController::StartParkour() {
  co_await rl::WaitRealSeconds(1);
  EventProperties* e = currentEvent();
  if (!e) co_return;
  GamePlayManager* gpm = GamePlayManager::Instance;
  // Created on the first Parkour start and kept on the manager, so later starts only switch it on
  // again.
  if (gpm && !gpm->allGatesLockedParent) gpm->allGatesLockedParent = rl::Instantiate("Misc/AllGatesLocked", nullptr);
  if (gpm) SetActive(gpm->allGatesLockedParent, true);
  BeginStagedSetup();
  if (gpm) gpm->SetActiveAllDetailAreas(false);
  SetActive(eventUi.parkourDashboardParent, true);
  SetText(eventUi.parkourCompleted, "0");
  // Seeds the return point with the event's own pose, so that ReturnParkour has somewhere valid to
  // put the car before a first checkpoint is reached.
  run.lastCheckpointPosition = e->transform().position();
  run.lastCheckpointRotation = e->transform().rotation();
  SetActive(eventUi.restartCarButton, false);
  SetActive(eventUi.returnParkourButton, true);
  // Unlike the two timed kinds, a course that is still standing is reused rather than destroyed
  // and rebuilt.
  if (!run.parkourParent)
    run.parkourParent = PlaceCourse("Events/" + LevelOf(*e) + "/Parkours/" + e->eventNo + "_Parkour", true);
  PlaceCheckpointTrigger("Events/CheckpointColliderParkour", run.parkourParent.get(), {0.3f, 0, 1, 0.2f});
  PlaceCar(e->transform().position(), e->transform().rotation());
  SetText(eventUi.parkourTotal, std::to_string(run.checkpoints.size()));
  SetActive(eventUi.starterWaitParent, true);
  ResetCarInputs();
  EnableCar(false);
  // Set in two places: the shared scene flag holds even when there is no controller, and the
  // controller's own flag acts on the present car.
  TheManager::scene.dontApplyDownforce = true;
  if (rl::VehicleController* vc = TheManager::handles.carController.get()) vc->dontApplyDownforce = true;
  run.countdownCo = StartSequence(CountDownChallenge());
  co_await rl::WaitSeconds(3.5);

  SetActive(eventUi.nextCheckpointParkourButton, true);
  SetText(eventUi.nextCheckpointDiamondLabel, "1");
  HandOver();
  // No ArmTimer call here, because Parkour has no clock; the phase alone opens the run.
  run.phase = EventPhase::Running;
  co_await rl::WaitSeconds(1);
}

// Also accepted during Starting, where the return point is still the event's start pose. Other
// phases and other event kinds are ignored.
void MenuController::ReturnParkour() {
  if (run.phase != EventPhase::Running && run.phase != EventPhase::Starting) return;
  if (const EventProperties* e = currentEvent(); !e || e->eventType != "Parkour") return;
  resetingCar = true;
  // The car is put 3 units above the stored point and not set on the ground: a checkpoint at
  // height 10 places it at height 13, with the checkpoint's rotation.
  PlaceCar(run.lastCheckpointPosition + rl::Vec3(0, 3, 0), run.lastCheckpointRotation, /*onGround=*/false);
  SetActive(eventUi.returnParkourAdvisorParent, false);
}

// Costs one diamond, taken after the move. With none left the market opens instead, and neither
// the trigger nor the car moves.
void MenuController::NextParkourCheckpoint() {
  if (run.phase != EventPhase::Running) return;
  if (const EventProperties* e = currentEvent(); !e || e->eventType != "Parkour") return;
  if (SaveData::GetInt(keys::kDiamond) <= 0) return OpenMarket();
  // As if the checkpoint where the trigger stands had been reached: the car goes onto it.
  MoveCheckpointCollider();
  // The phase is tested again because moving the trigger past the last checkpoint can end the run.
  // The car is then left where it is, but the diamond is still spent.
  if (run.phase == EventPhase::Running) ReturnParkour();
  SaveData::AddInt(keys::kDiamond, -1);
  ShowBoostPopup("MOVED TO THE NEXT CHECKPOINT!");
}

// Only draws attention to the return button; the car is not moved until ReturnParkour is called.
void MenuController::FalledFromParkour() {
  if (rl::GameObject* b = eventUi.returnParkourButton.get()) TheManager::ScaleTweener(b);
}

void MenuController::ActivateReturnParkourAdvisor() {
  if (run.phase == EventPhase::Running) SetActive(eventUi.returnParkourAdvisorParent, true);
}

void MenuController::DisableReturnParkourAdvisor() { SetActive(eventUi.returnParkourAdvisorParent, false); }

// ---- Street Show ----

rl::Sequence MenuController::StartStreetShow() {
  co_await rl::WaitRealSeconds(1);
  EventProperties* e = currentEvent();
  if (!e) co_return;
  BeginStagedSetup();
  if (GamePlayManager* gpm = GamePlayManager::Instance) gpm->SetActiveAllDetailAreas(false);
  SetText(eventUi.extraTimeSmashLabel, "+" + Seconds(eventLevelNoZero * 5) + " secs");
  SetActive(eventUi.streetShowFinishParent, false);
  // smashPoints is the score for the whole run, while tempSmashPoints is the sum of the current
  // burst shown in the popup.
  run.smashPoints = run.tempSmashPoints = 0;
  run.currentTimerLabel = eventUi.streetShowTimerLabel;
  SetText(eventUi.streetShowCurrentPointsLabel, "0");
  SetText(eventUi.streetShowRequiredPointsLabel, FormatN0(e->requiredPointsToComplete));
  run.requiredPointsToComplete = e->requiredPointsToComplete;
  SetActive(eventUi.smashPointParent, false);
  SetActive(eventUi.streetShowDashboardParent, true);
  if (rl::ProgressBar* bar = eventUi.streetShowSlider.get()) bar->SetValue(0);
  if (rl::GameObject* old = run.streetShowParent.get()) engine().Destroy(old);
  run.streetShowParent = PlaceCourse("Events/" + LevelOf(*e) + "/StreetShows/" + e->eventNo + "_StreetShow", false);
  // Emptied before the course is looked at, so a missing course or one without a keeper leaves no
  // checkpoints from an earlier event.
  run.checkpoints.clear();
  if (rl::GameObject* course = run.streetShowParent.get())
    if (auto* keeper = course->GetComponent<CheckPointKeeper>()) run.checkpoints = keeper->checkpoints;
  // The car starts on the first checkpoint if there is one, otherwise at the event's own pose.
  rl::GameObject* start = run.checkpoints.empty() ? nullptr : run.checkpoints.front().get();
  if (start) PlaceCar(start->transform().position(), start->transform().rotation());
  else PlaceCar(e->transform().position(), e->transform().rotation());
  StartTimedCountdown(e->time);
  co_await rl::WaitSeconds(3.5);

  ArmTimedRun(eventUi.extraTimeSmashButton, eventUi.extraTimeSmashDiamondLabel, e->time);
  co_await rl::WaitSeconds(1);
}

void MenuController::StreetShowPointUp(int point) { StreetShowPoint(+point); }
void MenuController::StreetShowPointDown(int point) { StreetShowPoint(-point); }

// Hits after the finish still change the score and popup, but cannot finish the event again,
// because SetStreetShowSliderValue requires Running for that.
void MenuController::StreetShowPoint(int delta) {
  if (run.phase != EventPhase::Running && run.phase != EventPhase::Finished) return;
  if (const EventProperties* e = currentEvent(); !e || e->eventType != "StreetShow") return;
  SetActive(eventUi.smashPointParent, true);
  run.smashPoints += delta;
  // Hits in quick succession add up: two good boxes show "+600", and a bad one after them brings
  // it to "+300".
  run.tempSmashPoints += delta;
  if (rl::Label* l = eventUi.smashPointLabel.get()) {
    // A burst that cancels out counts as not up: +300 then -300 shows a plain 0 in the bad colour.
    const bool up = run.tempSmashPoints > 0;
    l->SetText(std::string("Smash:  ") + (up ? "+" : "") + std::to_string(run.tempSmashPoints));
    l->SetColor(up ? kGood : kBad);
  }
  SetStreetShowSliderValue();
  // Restarts the two-second hide. Left running, the earlier sequence would close the popup and
  // zero the burst in the middle of a new one.
  if (run.smashCo) StopSequence(run.smashCo);
  run.smashCo = StartSequence(SmashPointsCoroutine());
}

void MenuController::SetStreetShowSliderValue() {
  const int target = run.requiredPointsToComplete;
  // A target of zero or less counts as full, which also avoids dividing by zero. For a target of
  // 1200, 300 points give 0.25; a negative score is clamped to an empty bar.
  const float share = target > 0 ? float(run.smashPoints) / float(target) : 1.f;
  if (rl::ProgressBar* bar = eventUi.streetShowSlider.get()) bar->SetValue(std::clamp(share, 0.f, 1.f));
  if (rl::Label* l = eventUi.streetShowCurrentPointsLabel.get()) {
    l->SetText(FormatN0(run.smashPoints));
    l->SetColor(run.smashPoints < 0 ? kBad : kGood);
  }
  // Finishes the run once, on reaching the target: with 900 required, the third good box in a row
  // does it. The points may still fall below the target later without undoing the finish.
  if (!run.eventFinished && run.phase == EventPhase::Running && run.smashPoints >= target) {
    FinishedEvent();
    run.eventFinished = true;
  }
}

// Zeroing the burst with the popup makes the next hit start a new sum; the run's score is
// untouched.
rl::Sequence MenuController::SmashPointsCoroutine() {
  co_await rl::WaitSeconds(2);
  SetActive(eventUi.smashPointParent, false);
  run.tempSmashPoints = 0;
}

// ---- Diamond boosts ----

void MenuController::ExtraTime() { BuyExtraTime(eventUi.extraTimeTrialButton.get()); }
void MenuController::ExtraTimeSmash() { BuyExtraTime(eventUi.extraTimeSmashButton.get()); }

void MenuController::BuyExtraTime(rl::GameObject* button) {
  // Only while the clock runs: a boost pressed as the timer ends buys nothing.
  TimerObject* timer = run.timerClass.get();
  if (run.phase != EventPhase::Running || !timer || timer->time <= 0) return;
  // A button that is hidden, itself or through a parent, buys nothing even when the operation is
  // called by name. A null button skips this test.
  if (button && !button->activeInHierarchy()) return;
  if (SaveData::GetInt(keys::kDiamond) <= 0) return OpenMarket();
  SaveData::AddInt(keys::kDiamond, -1);
  const int seconds = eventLevelNoZero * 5;
  // Added to what is left on the clock: with 42.5 s remaining and an eventLevelNoZero of 3, the
  // timer goes to 57.5 s.
  timer->time += float(seconds);
  ShowBoostPopup("EXTRA TIME:  +" + Seconds(seconds) + " SECONDS!");
}

// Shared by the extra time boosts and the Parkour skip. It does not close the panel itself;
// DisableExtraTimeParent does.
void MenuController::ShowBoostPopup(const std::string& text) {
  SetActive(eventUi.extraTimeParent, true);
  if (rl::GameObject* pivot = eventUi.extraTimePivot.get()) {
    TheManager::AlphaTweener(pivot);
    TheManager::PositionTweener(pivot);
  }
  SetText(eventUi.extraTimeLabel, text);
}

void MenuController::DisableExtraTimeParent() { SetActive(eventUi.extraTimeParent, false); }

// Resumes play first, then picks the boost by event kind, whose own checks still apply. Any other
// kind just resumes.
void MenuController::PauseBoost() {
  const EventProperties* e = currentEvent();
  if (!e || run.phase != EventPhase::Running) return;
  PlayGame();
  if (e->eventType == "TimeTrial") ExtraTime();
  else if (e->eventType == "StreetShow") ExtraTimeSmash();
  else if (e->eventType == "Parkour") NextParkourCheckpoint();
}

// Stricter than ReturnParkour: during Starting it neither resumes nor moves the car.
void MenuController::PauseReturnParkour() {
  if (run.phase != EventPhase::Running) return;
  PlayGame();
  ReturnParkour();
}

// ---- Operations callable by name ----

void MenuController::RegisterStagedOperations() {
  // The strings are what callers use, so renaming a method must leave its string alone. The two
  // point operations are wrapped in lambdas because they need an argument that a call by name does
  // not supply here.
  ExposeAll(this, {
                      {"ExtraTime", &MenuController::ExtraTime},
                      {"ExtraTimeSmash", &MenuController::ExtraTimeSmash},
                      {"DisableExtraTimeParent", &MenuController::DisableExtraTimeParent},
                      {"PauseBoost", &MenuController::PauseBoost},
                      {"PauseReturnParkour", &MenuController::PauseReturnParkour},
                      {"ReturnParkour", &MenuController::ReturnParkour},
                      {"NextParkourCheckpoint", &MenuController::NextParkourCheckpoint},
                      {"FalledFromParkour", &MenuController::FalledFromParkour},
                      {"ActivateReturnParkourAdvisor", &MenuController::ActivateReturnParkourAdvisor},
                      {"DisableReturnParkourAdvisor", &MenuController::DisableReturnParkourAdvisor},
                      {"SetStreetShowSliderValue", &MenuController::SetStreetShowSliderValue},
                      // The boxes report their fixed worth.
                      {"StreetShowPointUp", [](MenuController& m) { m.StreetShowPointUp(kBoxPoints); }},
                      {"StreetShowPointDown", [](MenuController& m) { m.StreetShowPointDown(kBoxPoints); }},
                  });
}

}  // namespace redline
