// ghost_recorder.h — records the player's Time Trial run for its ghost: the car's pose on every
// fifth physics step (ten a second) and the run time at each checkpoint passed.
//
// The clock is the physics steps since GO!, so it stops with the game (pause, the result panel)
// and two runs driven the same way record the same times. The recorder sits on its own object;
// the map's controller starts it at GO!, tells it each checkpoint and takes the run at the finish.
#pragma once
#include "gameplay/ghosts/ghost_run.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace redline {

class GhostRecorder : public rl::Component {
 public:
  // Starts a new run of `target` (the player's car), from pose 0 at this moment. `identity`
  // carries the event, level, course and car; its poses and times are cleared.
  void Begin(rl::GameObject* target, GhostRun identity);
  // The checkpoint just passed; returns the run time at it (seconds after GO!).
  float Checkpoint();
  // Stops recording; the run keeps what was recorded (its total time is the last split).
  void End();
  bool recording() const { return recording_; }
  // Seconds since GO!, in physics steps.
  float elapsed() const;
  const GhostRun& run() const { return run_; }

 protected:
  void FixedUpdate() override;

 private:
  void Sample();
  rl::Ref<rl::GameObject> target_;
  GhostRun run_;
  long steps_ = 0;
  bool recording_ = false;
};

}  // namespace redline
