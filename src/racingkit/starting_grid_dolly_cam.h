// starting_grid_dolly_cam.h — the camera that glides up to the player's car on the grid before
// the start, then hands over to the race's cameras.
//
// It keeps its start pose and goes back to it each time it is enabled. Each frame, after the
// others, it moves towards the target's position plus `targetOffSet` (in the target's frame)
// by at most `speed` × frame time; nearer than `lookDistance` it looks at the target; nearer
// than `stopDistance` it tells the race frame (IniciaStartGird) and switches itself off.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace redline::racingkit {

class UiManager;

class StartingGridDollyCam : public rl::Component {
 public:
  float speed = 4;          // m/s
  float stopDistance = 3;   // m
  float lookDistance = 10;  // m
  rl::Vec3 targetOffSet{0, 2, -6};
  rl::Ref<rl::GameObject> target;
  rl::Ref<UiManager> camManager;

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  rl::Vec3 startPosition_{0};
  rl::Quat startRotation_{1, 0, 0, 0};
  bool looking_ = false;
};

}  // namespace redline::racingkit
