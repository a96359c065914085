// menu_ghosts.cpp — racing the best run in a Time Trial: every run is recorded from GO! to the
// finish; the best finished run of the event at its level (or, where the level keeps the course
// of another, the best run there) comes along as a see-through car, and at each checkpoint the
// dashboard shows the time against it (green ahead, red behind). A
// finished run faster than the record (or the first) becomes the record, stored with the event's
// result in one batch. The setting "GhostsOff" hides the ghost and its times; runs are still
// recorded, so the ghost is there when it is turned on again.
// Operations: GhostsButton.
#include "core/ui_refs.h"
#include "core/the_manager.h"
#include "gameplay/ghosts/ghost_recorder.h"
#include "gameplay/ghosts/ghost_replayer.h"
#include "gameplay/ghosts/ghost_store.h"
#include "gameplay/menu_controller.h"
#include "gameplay/menu_keys.h"
#include "gameplay/world/event_properties.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/ui/label.h"
#include "save/save_data.h"

namespace redline {

namespace {
constexpr rl::Color kAhead{0.35f, 1, 0.4f, 1};
constexpr rl::Color kBehind{1, 0.3f, 0.25f, 1};
constexpr rl::Color kTie{1, 1, 1, 1};
}  // namespace

void MenuController::ShowSplit(std::optional<float> seconds) {
  ghost.shownSplit = seconds;
  SetActive(eventUi.ghostSplitParent, seconds.has_value());
  rl::Label* l = eventUi.ghostSplitLabel.get();
  if (!l || !seconds) return;
  const std::string text = GhostSplitText(*seconds);
  l->SetText(text);
  l->SetColor(text[0] == '-' ? kAhead : text[0] == '+' ? kBehind : kTie);
}

void MenuController::BeginGhostRun() {
  RemoveGhost();
  ShowSplit(std::nullopt);
  ghost.checkpointsPassed = 0;
  const EventProperties* e = currentEvent();
  rl::GameObject* car = TheManager::handles.carObject.get();
  if (!e || e->eventType != "TimeTrial" || !car) return;

  std::vector<rl::Vec3> course;
  for (const auto& cp : run.checkpoints)
    if (const rl::GameObject* c = cp.get()) course.push_back(c->transform().position());
  GhostRun identity;
  identity.eventType = e->eventType;
  identity.eventNo = e->eventNo;
  identity.level = SaveData::GetInt(keys::Event(e->eventType, e->eventNo));
  identity.course = CourseSignature(course, e->lap);
  identity.carID = SaveData::GetString(keys::kCurrentCarID);

  GhostRecorder* recorder = ghost.recorder.get();
  if (!recorder) {
    rl::GameObject* holder = gameObject()->scene()->CreateObject("ghostRecorder");
    recorder = holder->AddComponent<GhostRecorder>();
    ghost.recorder = recorder;
  }
  if (GhostsEnabled())
    if (std::optional<GhostRun> best =
            FindGhost(identity.eventType, identity.eventNo, identity.level, identity.course)) {
      if (rl::GameObject* ghostCar = MakeGhostCar(car)) {
        ghost.replayer = ghostCar->GetComponent<GhostReplayer>();
        ghost.replayer->Play(std::move(*best));
      }
    }
  recorder->Begin(car, std::move(identity));
}

void MenuController::GhostCheckpoint() {
  GhostRecorder* recorder = ghost.recorder.get();
  if (!recorder || !recorder->recording()) return;
  const float mine = recorder->Checkpoint();
  const size_t k = size_t(ghost.checkpointsPassed++);
  const GhostReplayer* replayer = ghost.replayer.get();
  if (!replayer || k >= replayer->run().splits.size()) return;
  ShowSplit(mine - replayer->run().splits[k]);
}

void MenuController::EndGhostRun(bool finished) {
  GhostRecorder* recorder = ghost.recorder.get();
  if (recorder && recorder->recording()) {
    recorder->End();
    if (finished && StoreGhostIfBest(recorder->run()))
      rl::LogInfo("ghost: a new best run of " + recorder->run().eventType + " " + recorder->run().eventNo +
                  " at level " + std::to_string(recorder->run().level) + " in " +
                  std::to_string(recorder->run().totalTime) + " s");
  }
  if (GhostReplayer* replayer = ghost.replayer.get()) replayer->Stop(/*hide=*/true);
}

void MenuController::RemoveGhost() {
  if (GhostRecorder* recorder = ghost.recorder.get()) recorder->End();
  if (GhostReplayer* replayer = ghost.replayer.get()) engine().Destroy(replayer->gameObject());
  ghost.replayer = nullptr;
  ShowSplit(std::nullopt);
}

// ---- The setting ----

void MenuController::GhostsButton() {
  SetGhostsEnabled(!GhostsEnabled());
  ApplyGhostsSetting();
}

void MenuController::ApplyGhostsSetting() {
  const bool on = GhostsEnabled();
  SetActive(pauseUi.ghostsOnObject, on);
  SetActive(pauseUi.ghostsOffObject, !on);
  // Turned off during a run: the ghost and its times go at once (the run is still recorded).
  if (!on) {
    if (GhostReplayer* replayer = ghost.replayer.get()) engine().Destroy(replayer->gameObject());
    ghost.replayer = nullptr;
    ShowSplit(std::nullopt);
  }
}

void MenuController::RegisterGhostOperations() {
  ExposeAll(this, {
                      {"GhostsButton", &MenuController::GhostsButton},
                  });
}

}  // namespace redline
