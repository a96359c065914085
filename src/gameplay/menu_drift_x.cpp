// menu_drift_x.cpp — Drift-X, the staged event scored by drift distance. Two variants:
//   timed       reach the target of banked drift points before the timer runs out; the car starts
//               at the course's first checkpoint; it completes the moment a banked drift reaches
//               the target, and fails when the timer runs out;
//   checkpoint  drive the course's checkpoints in order from the marker; the wrong-way watch stops
//               the scoring while the car drives away from the next checkpoint (the drift under way
//               is banked at once); at the last checkpoint the drift under way is banked and the
//               points decide: the target or more completes, less fails.
// For the whole run the car keeps its drift friction, and the double-drift button (one diamond:
// every metre counts twice for 10 s) is offered. Finishing and leaving switch all of it off.
// Operations: StartDriftExtreme, SetDriftExtremeDashboard; the framework's hooks BeginDriftExtreme
// (StartEvent), DriftCheckpointReached (MoveCheckpointCollider), EndDriftExtreme (finishing and
// leaving) and TearDownDriftExtreme (continue and leave).
#include <algorithm>

#include "core/ui_refs.h"
#include "core/number_format.h"
#include "core/the_manager.h"
#include "gameplay/events/checkpoint_keeper.h"
#include "gameplay/events/checkpoint_rotator.h"
#include "gameplay/events/timer_object.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/menu_controller.h"
#include "gameplay/menu_keys.h"
#include "gameplay/world/event_properties.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "save/save_data.h"

namespace redline {

namespace {
constexpr rl::Color kGood{0.35f, 1, 0.4f, 1};
constexpr rl::Color kBad{1, 0.3f, 0.25f, 1};
constexpr rl::Color kDriftCheckpoint{0, 1, 0.1f, 0.2f};

void EnableCar(bool enabled) {
  if (rl::VehicleController* vc = TheManager::handles.carController.get()) vc->SetEnabled(enabled);
}

// Every mesh of the course receives the world's shadows and casts none.
void ShadowsOnCourse(rl::GameObject* course) {
  std::vector<rl::MeshRenderer*> meshes;
  course->GetComponentsInChildren(meshes, true);
  for (rl::MeshRenderer* m : meshes) {
    m->castShadows = false;
    m->receiveShadows = true;
  }
}
}  // namespace

// ---- The start ----

rl::SequenceHandle MenuController::BeginDriftExtreme() {
  const EventProperties* e = currentEvent();
  DestroyTimer();
  SetActive(eventUi.eventLoadingParent, !(e && e->driftCheckpointMode));
  SetText(eventUi.currentDashboardTitleLabel, "DRIFT-X");
  return StartSequence(StartDriftExtreme());
}

rl::Sequence MenuController::StartDriftExtreme() {
  co_await rl::WaitRealSeconds(1);
  EventProperties* e = currentEvent();
  if (!e) co_return;
  score.driftEventMode = true;
  BeginStagedSetup();
  if (GamePlayManager* gpm = GamePlayManager::Instance) gpm->SetActiveAllDetailAreas(false);
  score.currentDriftPoints = 0;
  run.currentTimerLabel = eventXUi.driftExtremeTimerLabel;
  SetText(eventXUi.driftExtremeCurrentPointsLabel, "0");
  if (auto* l = eventXUi.driftExtremeCurrentPointsLabel.get()) l->SetColor(kGood);
  SetText(eventXUi.driftExtremeRequiredPointsLabel, FormatN0(e->requiredPointsToComplete));
  run.requiredPointsToComplete = e->requiredPointsToComplete;
  wrong.closestDistance = 1000000;
  wrong.wrongWay = wrong.wrongWayStarted = false;
  SetActive(hud.wrongWayParent, false);
  SetActive(eventXUi.driftExtremeDashboardParent, true);
  if (rl::ProgressBar* bar = eventXUi.driftExtremeSlider.get()) bar->SetValue(0);
  if (rl::GameObject* old = xrun.driftExtremeParent.get()) engine().Destroy(old);
  ReleaseEventMemory();
  const std::string level = std::to_string(SaveData::GetInt(keys::Event(e->eventType, e->eventNo)));
  const std::string path = "Events/" + level + "/DriftExtremes/" + e->eventNo + "_DriftExtreme";
  rl::GameObject* course = rl::Instantiate(path, nullptr);
  if (!course) rl::LogError("event: the course \"" + path + "\" is not in the game's content");
  xrun.driftExtremeParent = course;

  if (!e->driftCheckpointMode) {
    run.checkpoints.clear();
    if (course)
      if (auto* keeper = course->GetComponent<CheckPointKeeper>()) run.checkpoints = keeper->checkpoints;
    rl::GameObject* start = run.checkpoints.empty() ? nullptr : run.checkpoints.front().get();
    if (start) PlaceCar(start->transform().position(), start->transform().rotation());
    else PlaceCar(e->transform().position(), e->transform().rotation());
    SetActive(eventXUi.driftExtremeTimeParent, true);
    SetActive(eventXUi.driftExtremeCheckpointParent, false);
    SetText(run.currentTimerLabel, FormatEventTimer(e->time));
    if (course) ShadowsOnCourse(course);
  } else {
    PlaceCar(e->transform().position(), e->transform().rotation());
    SetActive(eventXUi.driftExtremeTimeParent, false);
    SetActive(eventXUi.driftExtremeCheckpointParent, true);
    PlaceCheckpointTrigger("Events/DriftCheckpoint", course, kDriftCheckpoint);
    SetText(eventXUi.driftTotalCheckpointsLabel, std::to_string(run.checkpoints.size()));
    SetText(eventXUi.driftCurrentCheckpointLabel, "0");
  }
  SetActive(eventUi.starterWaitParent, true);
  ResetCarInputs();
  EnableCar(false);
  run.countdownCo = StartSequence(CountDownChallenge());
  co_await rl::WaitSeconds(3.5);

  if (!e->driftCheckpointMode) {
    ArmTimer(e->time);
    wrong.activateWrongWay = false;
  } else {
    wrong.closestDistance = 1000000;
    wrong.activateWrongWay = true;
  }
  EnableCar(true);
  rl::VehicleController* vc = TheManager::handles.carController.get();
  if (vc) vc->handbrakeInput = 0;
  TheManager::scene.driftExtremeMode = true;
  score.driftMultiplier = 1;
  SetActive(scoreUi.doubleDriftButton, true);
  SetActive(scoreUi.doubleDriftParent, false);
  SetText(eventXUi.doubleDriftDiamondLabel, "1");
  // Drift friction for the whole run.
  TheManager::scene.driftMode = true;
  if (vc) vc->ApplyDriftSettings();
  run.phase = EventPhase::Running;
}

// ---- Scoring ----

void MenuController::SetDriftExtremeDashboard() {
  if (!score.driftEventMode) return;
  const int target = run.requiredPointsToComplete;
  const float points = score.currentDriftPoints;
  const float share = target > 0 ? points / float(target) : 1.f;
  if (rl::ProgressBar* bar = eventXUi.driftExtremeSlider.get()) bar->SetValue(std::clamp(share, 0.f, 1.f));
  if (rl::Label* l = eventXUi.driftExtremeCurrentPointsLabel.get()) {
    l->SetText(FormatN0(points));
    l->SetColor(points >= 0 ? kGood : kBad);
  }
  const EventProperties* e = currentEvent();
  if (e && !e->driftCheckpointMode && !run.eventFinished && run.phase == EventPhase::Running &&
      points >= float(target)) {
    FinishedEvent();
    run.eventFinished = true;
  }
}

// ---- Checkpoints ----

void MenuController::DriftCheckpointReached(int n, int count) {
  wrong.closestDistance = 1000000;
  wrong.wrongWay = wrong.wrongWayStarted = false;
  SetActive(hud.wrongWayParent, false);
  if (n != count - 1) {
    MoveCheckpointTo(n + 1);
    SetText(eventXUi.driftCurrentCheckpointLabel, std::to_string(n + 1));
    return;
  }
  // The last checkpoint: the drift under way counts, then the points decide.
  FinishedScore();
  score.driftActivated = false;
  if (rl::GameObject* t = wrong.checkpointCollider.get()) t->SetActive(false);
  if (score.currentDriftPoints >= float(run.requiredPointsToComplete)) {
    FinishedEvent();
    return;
  }
  run.phase = EventPhase::Failed;
  run.resultCo = StartSequence(FinishedGameCoroutine(false));
}

// ---- Finishing and leaving ----

void MenuController::EndDriftExtreme() {
  TheManager::scene.driftExtremeMode = false;
  TheManager::scene.driftMode = false;
  if (rl::VehicleController* vc = TheManager::handles.carController.get()) vc->ApplyGripSettings();
  wrong.activateWrongWay = false;
  wrong.wrongWay = wrong.wrongWayStarted = false;
  SetActive(hud.wrongWayParent, false);
  if (doubleDriftCo_) StopSequence(doubleDriftCo_);
  doubleDriftCo_ = {};
  score.driftMultiplier = 1;
  SetActive(scoreUi.doubleDriftButton, false);
  SetActive(scoreUi.doubleDriftParent, false);
  score.driftEventMode = false;
}

void MenuController::TearDownDriftExtreme() {
  DestroyTimer();
  if (rl::GameObject* c = xrun.driftExtremeParent.get()) engine().Destroy(c);
  xrun.driftExtremeParent = nullptr;
  SetActive(eventXUi.driftExtremeDashboardParent, false);
  SetText(eventUi.currentDashboardTitleLabel, "");
}

// ---- Operations callable by name ----

void MenuController::RegisterDriftXOperations() {
  ExposeAll(this, {{"SetDriftExtremeDashboard", &MenuController::SetDriftExtremeDashboard}});
}

}  // namespace redline
