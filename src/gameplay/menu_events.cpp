// menu_events.cpp — the event framework every staged event shares, from the marker to the
// reward: the entry panel, the start (stake, counters, the kind's start sequence), the 3-2-1-GO
// countdown, the timer, the moving checkpoint trigger, finishing and failing, the result panel
// with its cash count-up, continue, retry, leave and storing the result.
// Operations: ActivateEventTriggerParent, CancelEventTrigger, StartEvent, MoveCheckpointCollider,
// FinishedEvent, FailedEvent, FinishedContinue, RetryButton, LeaveButton, CancelEvent, SaveEvent.
//
// One event runs at a time, and `run.phase` says where it stands (menu_controller.h): every
// step checks it first, so a finish and a fail in one frame, a second press of continue, retry
// or leave, or a leave during the count-up change nothing twice. Cash never goes below zero
// through an event: a start that cannot take its stake does not happen.
#include <algorithm>
#include <cmath>

#include "core/ui_refs.h"
#include "core/number_format.h"
#include "core/the_manager.h"
#include "gameplay/car_collision.h"
#include "gameplay/events/checkpoint_keeper.h"
#include "gameplay/events/checkpoint_rotator.h"
#include "gameplay/events/timer_object.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/menu_controller.h"
#include "gameplay/menu_keys.h"
#include "gameplay/world/event_properties.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "platform/physics/car_camera_rig.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"
#include "save/save_data.h"

namespace redline {

namespace {
constexpr float kCountUpSpeed = 0.5f;       // share of the prize counted a real second (2 s in all)
constexpr float kPlaceAboveGround = 0.05f;  // m between the ground and a placed car's origin

// Does nothing on an empty reference, so callers need no check for a button the scene lacks.
void Enable(const rl::Ref<rl::Button>& b, bool enabled) {
  if (auto* p = b.get()) p->SetIsEnabled(enabled);
}

// Sets the panel's alpha to 0 and replays its fade, then shows it.
void FadeIn(const rl::Ref<rl::GameObject>& o) {
  // The alpha goes to 0 before the object is activated, so the panel cannot show at its old
  // opacity before the fade begins. An object without a Widget skips that step but is still shown
  // and tweened.
  rl::GameObject* p = o.get();
  if (!p) return;
  if (auto* w = p->GetComponent<rl::Widget>()) w->SetAlpha(0);
  p->SetActive(true);
  TheManager::AlphaTweener(p);
}

// Unlike FadeIn, this leaves the alpha as it is and only activates the object and replays its
// tween.
void Flash(const rl::Ref<rl::GameObject>& o) {
  if (rl::GameObject* p = o.get()) {
    p->SetActive(true);
    TheManager::AlphaTweener(p);
  }
}

// Looks the car up at each call and may return null, so callers check the result and don't keep it
// across a wait.
rl::VehicleController* Vehicle() { return TheManager::handles.carController.get(); }

void EnableCar(bool enabled) {
  if (rl::VehicleController* vc = Vehicle()) vc->SetEnabled(enabled);
}

// Writes the scene flag as well as the controller's own, so the setting is recorded even when no
// car exists at that moment.
void SetDownforceOff(bool off) {
  TheManager::scene.dontApplyDownforce = off;
  if (rl::VehicleController* vc = Vehicle()) vc->dontApplyDownforce = off;
}

// The title the entry panel shows for a kind; empty for the kinds without a panel.
std::string EntryTitle(const std::string& type) {
  // The empty result is also a gate: ActivateEventTriggerParent opens no panel for a kind without
  // a title. A new kind therefore needs an entry here, a text in Purpose and a branch in
  // StartEvent, all with the same type string.
  if (type == "TimeTrial") return "TIME TRIAL";
  if (type == "StreetShow") return "STREET-X";
  if (type == "Parkour") return "PARKOUR";
  if (type == "DriftExtreme") return "DRIFT-X";
  return "";
}

// What the entry panel says the player must do.
std::string Purpose(const EventProperties& e) {
  if (e.eventType == "TimeTrial") {
    std::string s = "REACH EVERY CHECKPOINT IN " + FormatEventTimer(e.time).substr(0, 5);
    // Laps are named only from 2 up. A lap value of 0 means a single run to the last checkpoint,
    // which MoveCheckpointCollider finishes without counting laps, and a value of 1 also ends
    // after one pass.
    if (e.lap > 1) s += ", " + std::to_string(e.lap) + " LAPS";
    return s;
  }
  if (e.eventType == "Parkour") return "CLEAR THE OBSTACLE COURSE TO THE LAST CHECKPOINT";
  if (e.eventType == "StreetShow")
    return "SMASH " + FormatN0(e.requiredPointsToComplete) + " POINTS OF BOXES IN " +
           FormatEventTimer(e.time).substr(0, 5);
  if (e.eventType == "DriftExtreme") return "DRIFT " + FormatN0(e.requiredPointsToComplete) + " POINTS";
  return "";
}
}  // namespace

// Null when no event is set, as after FinishedContinueCo has cleared the reference, so each caller
// must handle null.
EventProperties* MenuController::currentEvent() const { return eventProperties.get(); }

// A finished or failed run counts as an open menu only once its buttons are on screen. While the
// title shows and the cash counts up this returns false, because FinishedGameCoroutine hides both
// button groups at its start and shows one of them as its last stage.
bool MenuController::EventMenuOpen() const {
  switch (run.phase) {
    case EventPhase::Offered:
    case EventPhase::Betting: return true;
    case EventPhase::Finished:
    case EventPhase::Failed: {
      const rl::GameObject* c = eventUi.continueButtonWidgetObject.get();
      const rl::GameObject* f = eventUi.finalButtonsParent.get();
      return (c && c->activeInHierarchy()) || (f && f->activeInHierarchy());
    }
    default: return false;
  }
}

// ---- The entry panel ----

void MenuController::ActivateEventTriggerParent() {
  const EventProperties* e = currentEvent();
  // Both null and a kind without a title stop here, before the phase changes, so an unsupported
  // marker leaves the state untouched.
  if (!e || EntryTitle(e->eventType).empty()) return;
  // A marker is only reachable in free roam: during a run the markers are hidden.
  if (run.phase != EventPhase::None && run.phase != EventPhase::Offered) return;
  if (paused) return;
  // Offered is also accepted on entry, so a repeated call just refills the panel with the current
  // values.
  run.phase = EventPhase::Offered;
  Enable(eventUi.startEventButton, true);
  SetText(eventUi.acceptWinCashLabel, FormatN0(e->cashReward));
  FadeIn(hud.eventTriggerParent);
  SetActive(eventUi.firstParent, true);
  SetActive(eventUi.acceptBetParent, false);
  if (rl::GameObject* pivot = eventUi.firstTitlePivot.get()) pivot->transform().SetLocalPosition(rl::Vec3(0));
  if (auto* w = eventUi.firstParent.get() ? eventUi.firstParent->GetComponent<rl::Widget>() : nullptr) w->SetAlpha(1);
  SetText(eventUi.eventTitleLabel, EntryTitle(e->eventType));
  SetText(eventUi.eventPurposeLabel, Purpose(*e));
  SetText(eventUi.eventRewardLabel, FormatN0(e->cashReward));
  // The stored value counts completions, since SaveEvent adds 1 for each win. The panel shows the
  // level to be played next: 0 stored reads "LEVEL 1", 2 stored reads "LEVEL 3".
  const int level = SaveData::GetInt(keys::Event(e->eventType, e->eventNo));
  SetText(eventUi.eventLevelLabel, "LEVEL " + std::to_string(level + 1));
}

void MenuController::CancelEventTrigger() {
  // Leaving the marker closes its panels; a run already under way is not affected.
  if (run.phase != EventPhase::None && run.phase != EventPhase::Offered) return;
  ShowAdEventClose();
  SetActive(hud.eventTriggerParent, false);
  SetActive(hud.topBarParent, false);
  // The waiver of the stake belongs to this offer. If it stayed set, the next marker's event would
  // start with a stake of 0.
  run.zeroLose = false;
  run.phase = EventPhase::None;
}

// ---- The start ----

void MenuController::StartEvent() {
  EventProperties* e = currentEvent();
  if (!e) return;
  // There are two ways in: from the bet page (Betting) or straight from a failed run (Failed). Any
  // other phase is refused, which also stops a second press, because the phase becomes Starting
  // below.
  const bool retry = run.phase == EventPhase::Failed;
  if (run.phase != EventPhase::Betting && !retry) return;
  run.betForRetry = false;
  // The stake must be covered: an accept button pressed anyway, or a retry with too little
  // cash, starts nothing (the bet page says why).
  const int stake = run.zeroLose ? 0 : std::max(0, e->loseCash);
  // This test comes before any state changes. With a loseCash of 500 and 300 cash the method
  // returns with the phase, the cash and the counters as they were; with run.zeroLose set the
  // stake is 0 and the test passes.
  if (stake > SaveData::GetInt(keys::kCash)) {
    rl::LogWarning("StartEvent: " + std::to_string(SaveData::GetInt(keys::kCash)) + " cash cannot cover the stake of " +
                   std::to_string(stake));
    return;
  }
  Enable(eventUi.startEventButton, false);
  EnableCar(true);
  UseTPSCamera();
  eventMenu = false;
  run.eventFinished = false;
  run.phase = EventPhase::Starting;
  SetActive(eventUi.starterWaitParent, false);
  // Sequences left from the previous attempt are stopped before the new ones start, so a late step
  // of an old countdown or result panel cannot write into the new run. The handles are then
  // emptied, so a later stop does not act on a stale one.
  if (run.eventCo) StopSequence(run.eventCo);
  if (run.countdownCo) StopSequence(run.countdownCo);
  if (run.resultCo) StopSequence(run.resultCo);
  if (run.stakeCo) StopSequence(run.stakeCo);
  run.eventCo = run.countdownCo = run.resultCo = run.stakeCo = {};

  {
    // The start is booked as a loss in advance, in one batch with the stake. SaveEvent takes that
    // loss back on a win: 4 losses become 5 here, then 4 again with one more win. A failed or
    // abandoned run just leaves the count standing, so FailedEvent has nothing to store.
    SaveData::Batch batch;
    if (stake > 0) SaveData::AddInt(keys::kCash, -stake);
    SaveData::AddInt(keys::kTotalLose, 1);
  }
  run.stakeTaken = stake;

  SetActiveAllButtons(true);
  if (GamePlayManager* gpm = GamePlayManager::Instance) SetActive(gpm->cashParent, false);
  SetActive(hud.faderpanel, true);
  Flash(hud.faderEvent);

  const std::string& type = e->eventType;
  if (type == "TimeTrial") {
    // A timer left from a failed attempt goes before the new setup. The drift event does the same
    // inside BeginDriftExtreme.
    DestroyTimer();
    SetActive(eventUi.eventLoadingParent, false);
    SetText(eventUi.currentDashboardTitleLabel, "TIME TRIAL");
    run.eventCo = StartSequence(StartTimeTrial());
  } else if (type == "Parkour") {
    SetActive(eventUi.eventLoadingParent, false);
    SetText(eventUi.currentDashboardTitleLabel, "PARKOUR CHALLENGE");
    run.eventCo = StartSequence(StartParkour());
  } else if (type == "StreetShow") {
    DestroyTimer();
    SetActive(eventUi.eventLoadingParent, true);
    SetText(eventUi.currentDashboardTitleLabel, "SMASH-X");
    run.eventCo = StartSequence(StartStreetShow());
  } else if (type == "DriftExtreme") {
    run.eventCo = BeginDriftExtreme();
  } else {
    rl::LogWarning("StartEvent: no staged run for event kind \"" + type + "\"");
  }
  SetActive(eventUi.leaveEventButton, true);
}

// The part of the setup that doesn't depend on the kind of event; StartDriftExtreme calls it after
// its first wait. ShowFreeRoamWorld and SetPausePage(false) later undo the traffic, marker and
// pause-page changes.
void MenuController::BeginStagedSetup() {
  ReleaseEventMemory();
  SetActive(hud.topBarParent, false);
  if (auto* w = hud.gamePlayParent.get() ? hud.gamePlayParent->GetComponent<rl::Widget>() : nullptr) w->SetAlpha(1);
  DisableBlur();
  StartSequence(KeepCarSamePlace());
  if (GamePlayManager* gpm = GamePlayManager::Instance) gpm->ShowTrafficCars(false);
  // RetryButton starts a run with the time scale at 0, and this sets the clock going again. It
  // must happen before the countdown, whose waits use scaled time and would not end on a stopped
  // clock.
  engine().time().timeScale = 1;
  EnableCarSounds(true);
  SetActive(TheManager::scene.currentEventParent, false);
  SetActive(eventUi.freeroamParent, false);
  TheManager::RefillNOSTank();
  SetPausePage(true);
  SetActive(hud.eventTriggerParent, false);
  SetActive(hud.gamePlayParent, true);
}

// Puts the car at a spot and turns it, with no speed left over. With onGround the height comes
// from a ray starting 2 m above the spot and 6 m long, so it finds ground down to 4 m below. For a
// spot at y = 10 with ground at 10.2, the car's origin ends at 10.25. Without a hit the given
// height stands.
void MenuController::PlaceCar(rl::Vec3 position, rl::Quat rotation, bool onGround) {
  rl::GameObject* car = TheManager::handles.carObject.get();
  if (!car) return;
  // On the surface under the spot (a marker may stand on a raised pavement), so that the car
  // neither drops nor pops out of the ground.
  rl::RaycastFilter filter;
  // The car may already stand on the spot; without this the ray could hit its own body and place
  // it on top of itself.
  filter.ignoreBody = car->GetComponent<rl::Rigidbody>();
  rl::RaycastHit hit;
  if (onGround && rl::PhysicsWorld::Of(engine()).Raycast(position + rl::Vec3(0, 2, 0), {0, -1, 0}, 6, filter, &hit))
    position.y = hit.point.y + kPlaceAboveGround;
  car->transform().SetPosition(position);
  car->transform().SetRotation(rotation);
  if (auto* body = car->GetComponent<rl::Rigidbody>()) {
    // Moving the transform does not stop the body, so both velocities are cleared. Otherwise the
    // car would leave the new spot with the speed it had at the old one.
    body->SetVelocity(rl::Vec3(0));
    body->SetAngularVelocity(rl::Vec3(0));
  }
  // The camera is snapped after the car has its final position and rotation, so it does not travel
  // across the map to catch up.
  if (rl::CarCameraRig* rig = TheManager::handles.carCamera.get()) rig->Snap();
  CarPlaced();
  // Put down by the event, not jumped: no jump counts until the car has landed again.
  resetingCar = true;
  if (CarCollision* cc = carCollision()) cc->grounded = false;
}

// Reuses the trigger if one still exists, as on a retry, because only continue and cancel destroy
// it. In that case templatePath is not used, but the checkpoints and the colour are set afresh.
void MenuController::PlaceCheckpointTrigger(const std::string& templatePath, rl::GameObject* course, rl::Color color) {
  rl::GameObject* trigger = wrong.checkpointCollider.get();
  if (!trigger) {
    trigger = rl::Instantiate(templatePath, nullptr);
    if (!trigger) {
      rl::LogError("event: the checkpoint trigger \"" + templatePath + "\" is not in the game's content");
      return;
    }
    wrong.checkpointCollider = trigger;
  }
  trigger->SetActive(true);
  run.cr = trigger->GetComponent<CheckpointRotator>();
  // Emptied before the course is read, so a course that failed to load leaves an empty list and
  // not the previous run's checkpoints. MoveCheckpointCollider ignores contacts while the list is
  // empty.
  run.checkpoints.clear();
  if (course)
    if (auto* keeper = course->GetComponent<CheckPointKeeper>()) run.checkpoints = keeper->checkpoints;
  if (run.checkpoints.empty()) rl::LogError("event: the course has no checkpoints");
  MoveCheckpointTo(0);
  if (CheckpointRotator* cr = run.cr.get()) cr->SetColor(color);
}

void MenuController::MoveCheckpointTo(int k) {
  // The number is stored before the range check, so it changes even when the trigger cannot be
  // moved. Only the position is taken from the checkpoint; the trigger keeps its own rotation.
  run.currentCheckpointNumber = k;
  rl::GameObject* trigger = wrong.checkpointCollider.get();
  if (!trigger || k < 0 || k >= static_cast<int>(run.checkpoints.size())) return;
  if (rl::GameObject* cp = run.checkpoints[size_t(k)].get())
    trigger->transform().SetPosition(cp->transform().position());
}

// Creates the timer on first use and refills it on later calls. run.currentTimerLabel must be set
// beforehand, because the label is handed over here; StartDriftExtreme does so early in its setup.
void MenuController::ArmTimer(float seconds) {
  rl::GameObject* timer = run.timerObject.get();
  if (!timer) {
    timer = rl::Instantiate("TimerObject", nullptr);
    if (!timer) {
      rl::LogError("event: the timer \"TimerObject\" is not in the game's content");
      return;
    }
    run.timerObject = timer;
  }
  run.timerClass = timer->GetComponent<TimerObject>();
  if (TimerObject* t = run.timerClass.get()) {
    // The values go in before the activation below, so an inactive timer wakes with the new time
    // and not an old one.
    t->time = seconds;
    t->mc = gameObject();
    t->label = run.currentTimerLabel;
  }
  timer->SetActive(true);
}

// Both references are cleared together. MoveCheckpointCollider reads a missing timer as time run
// out, so a time trial cannot finish its last checkpoint after this.
void MenuController::DestroyTimer() {
  if (rl::GameObject* t = run.timerObject.get()) engine().Destroy(t);
  run.timerObject = nullptr;
  run.timerClass = nullptr;
}

void MenuController::DestroyCheckpointTrigger() {
  if (rl::GameObject* t = wrong.checkpointCollider.get()) engine().Destroy(t);
  wrong.checkpointCollider = nullptr;
  run.cr = nullptr;
}

// ---- The countdown ----

rl::Sequence MenuController::CountDownChallenge() {
  // The timing is shared with the start sequences. The beats come at 0.5, 1.5, 2.5 and 3.5 s, so
  // "GO!" falls on the moment StartDriftExtreme ends its 3.5 s wait and sets the phase to Running.
  // A change to one of these waits needs the same change in the other.
  SetActive(eventUi.starterWaitParent, true);
  EnableCar(false);
  // The clips are loaded on the first countdown and kept for later ones. A clip that fails to load
  // still takes its place in the list, so the index keeps matching the beat and that beat is
  // merely silent.
  if (run.countdownClips.empty()) {
    rl::Resources& res = engine().resources();
    for (const char* clip : {"Audios/Three", "Audios/Two", "Audios/One", "Audios/Go"})
      run.countdownClips.push_back(res.Load<rl::AudioClip>(clip));
  }
  co_await rl::WaitSeconds(0.5);
  static const char* kBeats[] = {"3", "2", "1", "GO!"};
  for (int i = 0; i < 4; ++i) {
    if (i == 3) {
      // The car is released on "GO!" itself, while the text stays up for one more second. The
      // handbrake is let go too, since the result panel of a failed run pulls it.
      EnableCar(true);
      if (rl::VehicleController* vc = Vehicle()) vc->handbrakeInput = 0;
    }
    if (auto* fx = sound.effectAudioSource.get();
        fx && i < int(run.countdownClips.size()) && run.countdownClips[size_t(i)])
      fx->PlayOneShot(run.countdownClips[size_t(i)]);
    SetText(eventUi.starterWaitLabel, kBeats[i]);
    if (rl::GameObject* p = eventUi.starterWaitParent.get()) {
      TheManager::AlphaTweener(p);
      TheManager::ScaleTweener(p);
    }
    if (rl::Label* l = eventUi.starterWaitLabel.get()) {
      TheManager::AlphaTweener(l->gameObject());
      TheManager::ScaleTweener(l->gameObject());
    }
    co_await rl::WaitSeconds(1);
  }
  SetActive(eventUi.starterWaitParent, false);
}

// ---- Checkpoints ----

void MenuController::MoveCheckpointCollider() {
  const EventProperties* e = currentEvent();
  // Contacts count only during the run, so a trigger touched in the countdown or after the finish
  // moves nothing on.
  if (!e || run.phase != EventPhase::Running) return;
  const int n = run.currentCheckpointNumber;
  const int count = static_cast<int>(run.checkpoints.size());
  if (count == 0 || n < 0 || n >= count) return;
  if (rl::GameObject* cp = run.checkpoints[size_t(n)].get()) {
    // Recorded before the trigger moves, so it describes the checkpoint just passed and not the
    // next one.
    run.lastCheckpointPosition = cp->transform().position();
    run.lastCheckpointRotation = cp->transform().rotation();
  }
  CheckpointRotator* cr = run.cr.get();
  if (cr) cr->Pass();
  // At the last but one checkpoint the trigger turns red, as it is about to move to the final one.
  // With 5 checkpoints this happens at n = 3. A course with a single checkpoint never gets here
  // with a match, since n is not negative.
  if (n == count - 2 && cr) cr->SetColor({1, 0, 0, 0.1f});
  if (e->eventType == "TimeTrial") {
    if (n == count - 1) {
      const TimerObject* timer = run.timerClass.get();
      // The finish can be touched in the same frame the time runs out. A timer at 0 or below, or
      // already gone, means the finish does not count.
      if (!timer || timer->time <= 0) return;  // the fail already under way stands
    }
    GhostCheckpoint();
    if (n == count - 1) {
      if (e->lap == 0) return FinishedEvent();  // which hides the trigger
      if (cr) cr->SetColor({0, 1, 1, 0.2f});
      ++run.currentLap;
      SetText(eventUi.currentLapLabel, std::to_string(run.currentLap));
      // The lap is counted first and compared afterwards. With lap = 2 and a counter at 0, the
      // first pass of the last checkpoint gives 1 and sends the trigger back to checkpoint 0; the
      // second gives 2 and finishes.
      if (run.currentLap >= e->lap) return FinishedEvent();
      MoveCheckpointTo(0);
      SetText(eventUi.completedCheckpointLabel, "0");
      return;
    }
    MoveCheckpointTo(n + 1);
    SetText(eventUi.completedCheckpointLabel, std::to_string(n + 1));
  } else if (e->eventType == "Parkour") {
    if (n == count - 1) return FinishedEvent();
    MoveCheckpointTo(n + 1);
    SetText(eventUi.parkourCompleted, std::to_string(n + 1));
  } else if (e->eventType == "DriftExtreme") {
    DriftCheckpointReached(n, count);
  }
}

// ---- Finishing and failing ----

void MenuController::FinishedEvent() {
  EventProperties* e = currentEvent();
  // The phase is tested and then changed before anything else, so the prize is stored once even if
  // two calls arrive in the same frame. It also makes a later FailedEvent return without effect.
  if (!e || run.phase != EventPhase::Running) return;
  run.phase = EventPhase::Finished;
  run.eventFinished = true;
  DestroyTimer();
  SetDownforceOff(false);
  GamePlayManager* gpm = GamePlayManager::Instance;
  if (gpm) {
    gpm->SetActiveAllDetailAreas(true);
    SetActive(gpm->cashParent, true);
  }
  wrong.activateWrongWay = false;
  SetActiveAllButtons(false);

  {
    // The result and a new best run's ghost record: one batch.
    SaveData::Batch batch;
    // The ghost run is closed before SaveEvent raises the event's level, and inside the same
    // batch.
    if (e->eventType == "TimeTrial") EndGhostRun(/*finished=*/true);
    SaveEvent();
  }
  // The next level's marker, placed at once under the hidden markers' container.
  const int level = SaveData::GetInt(keys::Event(e->eventType, e->eventNo));
  // SaveEvent has already raised the count, so this is the path of the next level: after the first
  // win of a time trial the folder is 1. When no template exists for that level, nothing is placed
  // and the event has no further marker.
  const std::string next = "Events/EventStarters/" + std::to_string(level) + "/" + e->eventType + "/" + e->eventNo;
  if (gpm && gpm->eventsParent)
    if (auto t = engine().resources().Load<rl::Template>(next)) rl::Instantiate(*t, gpm->eventsParent.get());

  SetActive(hud.gamePlayParent, false);
  // The finished marker goes; the record's values stay with the run until it is left.
  if (rl::GameObject* marker = e->gameObject()->parent()) marker->SetActive(false);

  const std::string& type = e->eventType;
  if (type == "TimeTrial") {
    if (rl::GameObject* t = wrong.checkpointCollider.get()) t->SetActive(false);
    // The course is only hidden here, behind the result panel. FinishedContinueCo destroys it when
    // the player moves on.
    SetActive(run.timeTrialParent, false);
    SetActive(eventUi.timeTrialDashboardParent, false);
    SetActive(eventUi.extraTimeTrialButton, false);
  } else if (type == "Parkour") {
    if (rl::GameObject* t = wrong.checkpointCollider.get()) t->SetActive(false);
    SetActive(eventUi.returnParkourButton, false);
    SetActive(eventUi.restartCarButton, true);
    SetActive(eventUi.parkourDashboardParent, false);
    SetActive(eventUi.nextCheckpointParkourButton, false);
    if (gpm) SetActive(gpm->allGatesLockedParent, false);
  } else if (type == "StreetShow") {
    SetActive(eventUi.extraTimeSmashButton, false);
  } else if (type == "DriftExtreme") {
    // Ends the drift scoring and friction at once, while the course and dashboard stay until
    // TearDownDriftExtreme.
    EndDriftExtreme();
  }
  SetActive(eventUi.leaveEventButton, false);
  SetPausePage(false);
  run.resultCo = StartSequence(FinishedGameCoroutine(true));
}

// No saving happens here, as the stake and the loss were booked at the start. A drift run that
// reaches its last checkpoint with too few points doesn't pass through here:
// DriftCheckpointReached sets Failed and starts the result itself.
void MenuController::FailedEvent() {
  if (run.phase != EventPhase::Running) return;
  run.phase = EventPhase::Failed;
  EndGhostRun(/*finished=*/false);
  SetText(run.currentTimerLabel, "00:00:00");
  run.resultCo = StartSequence(FinishedGameCoroutine(false));
}

void MenuController::SaveEvent() {
  const EventProperties* e = currentEvent();
  if (!e) return;
  // One player action: the prize, the level, the completion and the win are stored together.
  SaveData::Batch batch;
  // A negative reward counts as 0, so a win cannot take cash away. FinishedGameCoroutine applies
  // the same limit to the amount it shows.
  SaveData::AddInt(keys::kCash, std::max(0, e->cashReward));
  SaveData::AddInt(keys::Event(e->eventType, e->eventNo), 1);
  SaveData::AddInt(keys::kCurrentCompletedEventCount, 1);
  // Takes back the loss that StartEvent booked in advance; the test keeps the counter from going
  // below zero.
  if (SaveData::GetInt(keys::kTotalLose) > 0) SaveData::AddInt(keys::kTotalLose, -1);
  SaveData::AddInt(keys::kTotalWin, 1);
}

// Runs the result panel in real time, so it plays on whatever the time scale is. It first hides
// what an earlier result may have left on screen. A failure shows the title and, 3 s later, the
// retry and leave buttons; a win goes on to the cash count-up and ends with the continue button.
rl::Sequence MenuController::FinishedGameCoroutine(bool finished) {
  const EventProperties* e = currentEvent();
  SetActive(eventUi.doubleCashButtonParent, false);
  SetActive(eventUi.finishedTopLeftText, false);
  SetText(eventUi.finishedCashLabel, "0");
  if (rl::GameObject* pivot = eventUi.finishedCashPivot.get()) pivot->transform().SetLocalPosition({0, -1000, 0});
  SetActive(eventUi.continueButtonWidgetObject, false);
  SetActive(eventUi.finalButtonsParent, false);
  SetActive(eventUi.finishedTotalParent, false);
  SetActive(hud.gamePlayParent, false);
  SetActive(eventUi.finishedEventCinematicFade, false);
  Enable(eventUi.eventFinishedContinueButton, true);
  Enable(eventUi.retryEventButton, true);
  Enable(eventUi.leaveEventbutton, true);
  Enable(eventUi.openMarketButton, false);
  run.totalReward = e ? std::max(0, e->cashReward) : 0;
  Flash(eventUi.flashEvent);
  co_await rl::WaitRealSeconds(0.1);

  ResetCarInputs();
  // Holds the car behind the panel. The handbrake is released by FinishedContinueCo, CancelEvent
  // or the next countdown.
  if (rl::VehicleController* vc = Vehicle()) vc->handbrakeInput = 1;
  if (rl::GameObject* p = eventUi.eventFinishedScalePivot.get()) TheManager::ScaleTweener(p);
  SetText(eventUi.finishedTitleLabel, finished ? "COMPLETED!" : "FAILED!");
  if (!finished) {
    SetActive(eventUi.eventFailedParent, true);
    SetActive(eventUi.finishedParent, true);
    SetActive(eventUi.finishedTextParent, true);
    co_await rl::WaitRealSeconds(3);
    FadeIn(eventUi.finalButtonsParent);
    SetActive(eventUi.eventFailedButtonsParent, true);
    co_return;
  }
  SetActive(eventUi.eventFailedParent, false);
  SetActive(eventUi.finishedParent, true);
  SetActive(eventUi.finishedTextParent, true);
  co_await rl::WaitRealSeconds(3);

  Flash(eventUi.flashEvent);
  co_await rl::WaitRealSeconds(0.1);
  SetActive(eventUi.finishedTextParent, false);
  SetActive(eventUi.finishedTotalParent, true);
  if (rl::GameObject* p = eventUi.eventFinishedScalePivot.get()) TheManager::ScaleTweener(p);
  SetActive(eventUi.finishedTopLeftText, true);
  FadeIn(hud.topBarParent);
  const int reward = run.totalReward;
  // The prize is already in the save, so the label starts from the amount before it: 1500 stored
  // with a reward of 500 shows 1000. The count-up then adds the 500 back on screen only.
  SetText(hud.cashLabel, FormatN0(SaveData::GetInt(keys::kCash) - reward));
  SetText(hud.diamondLabel, FormatN0(SaveData::GetInt(keys::kDiamond)));
  co_await rl::WaitRealSeconds(0.2);

  if (rl::GameObject* p = eventUi.finishedCashPivot.get()) TheManager::PositionTweener(p);
  co_await rl::WaitRealSeconds(1);

  if (reward > 0) {
    if (rl::GameObject* p = eventUi.finishedCashPivot.get()) TheManager::ScaleTweener(p);
    if (rl::Sprite* back = eventUi.cashBackground.get()) TheManager::ColorTweener(back->gameObject());
    // Read again after the waits, so the count-up ends on the cash as it stands now.
    const int cashNow = SaveData::GetInt(keys::kCash);
    // x is the share of the prize shown and grows with real frame time, so the length does not
    // depend on the frame rate. A frame of 0.02 s adds 0.01. At x = 0.25, with a reward of 500 and
    // 1500 stored, the panel shows 125 and the top bar 1125.
    for (double x = 0; x < 1; x += engine().time().unscaledDeltaTime * kCountUpSpeed) {
      SetText(eventUi.finishedCashLabel, FormatN0(std::clamp(x * reward, 0.0, double(reward))));
      SetText(hud.cashLabel, FormatN0(x * reward + (cashNow - reward)));
      co_await rl::NextFrame();
    }
    // The loop leaves once x reaches 1 without drawing that value, so the exact final amounts are
    // written here.
    SetText(eventUi.finishedCashLabel, FormatN0(reward));
    SetText(hud.cashLabel, FormatN0(SaveData::GetInt(keys::kCash)));
  }
  // A video that pays the prize once more, where one can be watched.
  if (IsRewardedReady()) {
    FadeIn(eventUi.doubleCashButtonParent);
    if (rl::GameObject* p = eventUi.doubleCashButtonParent.get()) TheManager::ScaleTweener(p);
    co_await rl::WaitRealSeconds(0.5);
  }
  // Comes last, so continue is not offered while the cash still counts. From here EventMenuOpen
  // returns true for a finished run.
  FadeIn(eventUi.continueButtonWidgetObject);
}

// ---- After the result ----

void MenuController::FinishedContinue() {
  if (run.phase != EventPhase::Finished) return;
  // Leaving the Finished phase at once makes a second press return above, before the fade has even
  // begun.
  run.phase = EventPhase::Leaving;
  // The result sequence may still be counting or about to show a button, and it would go on
  // writing to panels that are being closed.
  if (run.resultCo) StopSequence(run.resultCo);
  run.resultCo = {};
  StartSequence(FinishedContinueCo());
}

rl::Sequence MenuController::FinishedContinueCo() {
  SetActive(hud.faderpanel, true);
  SetActive(hud.faderEvent, false);
  Flash(hud.flashEventContinue);
  Enable(eventUi.eventFinishedContinueButton, false);
  co_await rl::WaitRealSeconds(0.2);

  const EventProperties* e = currentEvent();
  // A copy of the kind, taken while the event still exists, picks the right teardown below.
  const std::string type = e ? e->eventType : "";
  eventMenu = false;
  run.zeroLose = false;
  EnableCarSounds(true);
  view.usingCinematicCamera = false;
  UseTPSCamera();
  SetActive(hud.topBarParent, false);
  Enable(eventUi.openMarketButton, true);
  RefreshRewardButtons();
  engine().time().timeScale = 1;
  DestroyCheckpointTrigger();
  SetActive(hud.gamePlayParent, true);
  if (rl::VehicleController* vc = Vehicle()) vc->handbrakeInput = 0;
  SetActive(eventUi.finishedParent, false);
  if (type == "TimeTrial") {
    DestroyTimer();
    if (rl::GameObject* c = run.timeTrialParent.get()) engine().Destroy(c);
    SetActive(eventUi.timeTrialDashboardParent, false);
    RemoveGhost();
  } else if (type == "Parkour") {
    if (rl::GameObject* c = run.parkourParent.get()) engine().Destroy(c);
    SetActive(eventUi.returnParkourAdvisorParent, false);
  } else if (type == "StreetShow") {
    DestroyTimer();
    if (rl::GameObject* c = run.streetShowParent.get()) engine().Destroy(c);
    SetActive(eventUi.streetShowFinishParent, false);
    SetActive(eventUi.streetShowDashboardParent, false);
  } else if (type == "DriftExtreme") {
    TearDownDriftExtreme();
  }
  // The finished marker's record goes with it now that nothing reads it.
  if (EventProperties* done = eventProperties.get())
    if (rl::GameObject* marker = done->gameObject()->parent(); marker && !marker->activeSelf())
      engine().Destroy(marker);
  // Cleared after the teardown and before SetPausePage, which then finds no event and gives the
  // pause page its general text and no return button.
  eventProperties = nullptr;
  ShowFreeRoamWorld();
  SetActiveAllButtons(true);
  SetPausePage(false);
  ResetCarInputs();
  // Set only after the world is back, because with None a marker may open its panel again.
  run.phase = EventPhase::None;
  ReleaseEventMemory();
  DisableFaderPanel();
}

void MenuController::RetryButton() {
  EventProperties* e = currentEvent();
  if (!e || run.phase != EventPhase::Failed) return;
  // Too little cash for the stake: the bet page, as at the marker, with its own way out.
  if (!run.zeroLose && e->loseCash > SaveData::GetInt(keys::kCash)) {
    SetActive(eventUi.eventFailedParent, false);
    SetActive(eventUi.eventFailedButtonsParent, false);
    SetActive(eventUi.finishedParent, false);
    SetActive(eventUi.finalButtonsParent, false);
    SetActive(hud.eventTriggerParent, true);
    // The phase at this point is still Failed, so the flag is what tells the bet page it was
    // opened from a failed run and not from a marker.
    run.betForRetry = true;  // the bet page's cancel leaves the event
    ActivateAcceptBetParent();
    return;
  }
  // Stops the scaled clock while the old attempt is cleared away. BeginStagedSetup sets it back to
  // 1.
  engine().time().timeScale = 0;
  EnableCarSounds(true);
  view.usingCinematicCamera = false;
  UseTPSCamera();
  Enable(eventUi.retryEventButton, false);
  Enable(eventUi.leaveEventbutton, false);
  SetActive(eventUi.eventFailedParent, false);
  SetActive(eventUi.eventFailedButtonsParent, false);
  SetActive(eventUi.finishedParent, false);
  SetActive(eventUi.firstParent, false);
  // The phase must still be Failed here, since StartEvent recognises a retry by it. The stake is
  // taken again for each retry unless run.zeroLose is set.
  StartEvent();
}

void MenuController::LeaveButton() {
  // During a run, or after a failure; a completed event is left by continue.
  if (run.phase != EventPhase::Starting && run.phase != EventPhase::Running && run.phase != EventPhase::Failed) return;
  // Left from the pause menu's event page: the pause ends with the event.
  if (paused) PlayGame();
  // A second press finds the phase Leaving and returns above, so only one LeaveChallenge runs.
  run.phase = EventPhase::Leaving;
  StartSequence(LeaveChallenge());
}

rl::Sequence MenuController::LeaveChallenge() {
  SetActive(hud.faderpanel, true);
  SetActive(hud.faderEvent, false);
  Flash(hud.flashEventContinue);
  Enable(eventUi.retryEventButton, false);
  Enable(eventUi.leaveEventbutton, false);
  // Gives the flash time to cover the screen before the course and panels vanish. The wait is in
  // real time, so a stopped clock cannot hold it up.
  co_await rl::WaitRealSeconds(0.2);
  EnableCar(true);
  SetDownforceOff(false);
  SetActive(eventUi.eventFailedParent, false);
  SetActive(eventUi.eventFailedButtonsParent, false);
  SetActive(eventUi.finishedParent, false);
  EnableCarSounds(true);
  view.usingCinematicCamera = false;
  UseTPSCamera();
  CancelEvent();
  eventMenu = false;
  DisableFaderPanel();
}

// Checks no phase, so it can clear up from any point of a run, including the middle of the
// countdown. Unlike continue, it keeps eventProperties and leaves the marker in place, so the same
// event can be tried again.
void MenuController::CancelEvent() {
  const EventProperties* e = currentEvent();
  const std::string type = e ? e->eventType : "";
  EnableCar(true);
  eventMenu = false;
  run.zeroLose = false;
  SetDownforceOff(false);
  engine().time().timeScale = 1;
  // The sequences stop before the objects they use are destroyed. A start sequence still in its
  // wait would otherwise resume later, arm the timer and set the phase to Running in free roam.
  if (run.countdownCo) StopSequence(run.countdownCo);
  if (run.eventCo) StopSequence(run.eventCo);
  if (run.resultCo) StopSequence(run.resultCo);
  if (run.smashCo) StopSequence(run.smashCo);
  run.countdownCo = run.eventCo = run.resultCo = run.smashCo = {};
  DestroyCheckpointTrigger();
  SetActive(eventUi.starterWaitParent, false);
  SetActive(hud.gamePlayParent, true);
  if (rl::VehicleController* vc = Vehicle()) vc->handbrakeInput = 0;
  SetActive(eventUi.finishedParent, false);
  SetActive(eventUi.acceptBetParent, false);
  SetActive(hud.eventTriggerParent, false);
  SetActive(hud.topBarParent, false);
  DisableBlur();
  if (type == "TimeTrial") {
    DestroyTimer();
    if (rl::GameObject* c = run.timeTrialParent.get()) engine().Destroy(c);
    SetActive(eventUi.timeTrialDashboardParent, false);
    SetActive(eventUi.extraTimeTrialButton, false);
    RemoveGhost();
  } else if (type == "Parkour") {
    if (rl::GameObject* c = run.parkourParent.get()) engine().Destroy(c);
    SetActive(eventUi.parkourDashboardParent, false);
    SetActive(eventUi.returnParkourButton, false);
    SetActive(eventUi.restartCarButton, true);
    SetActive(eventUi.returnParkourAdvisorParent, false);
    ExitNoGravityZone();
    SetActive(eventUi.nextCheckpointParkourButton, false);
    if (GamePlayManager* gpm = GamePlayManager::Instance) SetActive(gpm->allGatesLockedParent, false);
  } else if (type == "StreetShow") {
    DestroyTimer();
    if (rl::GameObject* c = run.streetShowParent.get()) engine().Destroy(c);
    SetActive(eventUi.streetShowFinishParent, false);
    SetActive(eventUi.streetShowDashboardParent, false);
    SetActive(eventUi.extraTimeSmashButton, false);
    SetActive(eventUi.smashPointParent, false);
  } else if (type == "DriftExtreme") {
    TearDownDriftExtreme();
    // FinishedEvent does this for a completed run; on this path nothing has yet switched off the
    // drift friction, the double-drift button and the scoring.
    EndDriftExtreme();
  }
  SetActive(eventUi.leaveEventButton, false);
  SetActive(eventUi.extraTimeParent, false);
  ShowFreeRoamWorld();
  SetActiveAllButtons(true);
  SetPausePage(false);
  ResetCarInputs();
  EnableCar(true);
  run.phase = EventPhase::None;
  ReleaseEventMemory();
}

// Used by both ways out, continue and cancel, so free roam comes back the same after each.
void MenuController::ShowFreeRoamWorld() {
  SetText(eventUi.currentDashboardTitleLabel, "");
  if (GamePlayManager* gpm = GamePlayManager::Instance) {
    gpm->SetActiveAllDetailAreas(true);
    SetActive(gpm->cashParent, true);
    gpm->ShowTrafficCars(true);
  }
  wrong.activateWrongWay = false;
  SetActive(hud.wrongWayParent, false);
  SetActive(TheManager::scene.currentEventParent, true);
  SetActive(eventUi.freeroamParent, true);
}

// Shows exactly one of the two pause pages. The boost text depends on the kind: a parkour run
// offers a skipped checkpoint, the others extra time at 5 seconds a level, so an eventLevelNoZero
// of 3 reads "+15 SECONDS: 1 DIAMOND".
void MenuController::SetPausePage(bool eventPage) {
  SetActive(eventUi.pauseChallangeParent, eventPage);
  SetActive(eventUi.pauseFreeroamParent, !eventPage);
  const EventProperties* e = currentEvent();
  const bool parkour = e && e->eventType == "Parkour";
  SetText(eventUi.pauseBoostLabel,
          parkour ? "SKIP CHECKPOINT: 1 DIAMOND" : "+" + std::to_string(eventLevelNoZero * 5) + " SECONDS: 1 DIAMOND");
  SetActive(eventUi.pauseReturnButton, parkour);
}

// Frees only resources nothing refers to any more, so it is called after the old course has been
// given up for destruction and before a new one loads.
void MenuController::ReleaseEventMemory() { engine().resources().UnloadUnused(); }

// ---- Operations callable by name ----

void MenuController::RegisterEventOperations() {
  // The strings are the names callers use, so renaming a method here must leave its string
  // unchanged.
  ExposeAll(this, {
                      {"ActivateEventTriggerParent", &MenuController::ActivateEventTriggerParent},
                      {"CancelEventTrigger", &MenuController::CancelEventTrigger},
                      {"StartEvent", &MenuController::StartEvent},
                      {"MoveCheckpointCollider", &MenuController::MoveCheckpointCollider},
                      {"FinishedEvent", &MenuController::FinishedEvent},
                      {"FailedEvent", &MenuController::FailedEvent},
                      {"FinishedContinue", &MenuController::FinishedContinue},
                      {"RetryButton", &MenuController::RetryButton},
                      {"LeaveButton", &MenuController::LeaveButton},
                      {"CancelEvent", &MenuController::CancelEvent},
                  });
}

}  // namespace redline
