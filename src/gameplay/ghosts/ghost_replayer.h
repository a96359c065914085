// ghost_replayer.h — the see-through car that drives a recorded run again.
//
// MakeGhostCar copies the shape of the player's car (every mesh it draws, at its place on the
// car, merged into one mesh: one draw) onto a new object with one shared see-through material
// and no physics, so the ghost is seen but never touched. GhostReplayer, on that object, puts it where the run had the
// car at the run time: its own clock starts at GO! (Play) and runs on game time, so it stops with the game; between two
// poses it moves in a straight line and turns smoothly, and across a place where the recorded car was put somewhere
// else it jumps. After the run's end it disappears.
#pragma once
#include <memory>

#include "gameplay/ghosts/ghost_run.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rl {
class Material;
}

namespace redline {

class GhostReplayer : public rl::Component {
 public:
  // The see-through material every ghost car shares (made on first use).
  static std::shared_ptr<rl::Material> GhostMaterial();

  // Starts replaying `run` from its first pose, with the clock at 0; hidden until then.
  void Play(GhostRun run);
  // Holds the ghost where it is (the run failed or ended) or hides it.
  void Stop(bool hide);
  bool playing() const { return playing_; }
  float clock() const { return clock_; }
  const GhostRun& run() const { return run_; }
  // The recorded pose at `seconds` after GO! (the first before 0, the last after the end).
  GhostRun::Pose PoseAt(float seconds) const;

 protected:
  void Update() override;

 private:
  void Apply();
  void ShowModel(bool shown);
  GhostRun run_;
  float clock_ = 0;
  bool playing_ = false;
};

// A ghost of `car`'s shape, named "ghostCar" with its model "ghostBody", at `car`'s pose, with a
// GhostReplayer (not yet playing). Null without a car.
rl::GameObject* MakeGhostCar(rl::GameObject* car);

}  // namespace redline
