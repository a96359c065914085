// starting_grid_dolly_cam.cpp — the glide to the grid.
#include "racingkit/starting_grid_dolly_cam.h"

#include "platform/engine/engine.h"
#include "racingkit/kit_math.h"
#include "racingkit/ui_manager.h"

namespace redline::racingkit {

// Records the pose the camera has at Awake, returns to it on each enabling, and glides from there
// until it hands over to the race frame and switches itself off. Without a target it stays still
// and the handover does not come.
void StartingGridDollyCam::Awake() {
  startPosition_ = transform().position();
  startRotation_ = transform().rotation();
}

void StartingGridDollyCam::OnEnable() {
  transform().SetPosition(startPosition_);
  transform().SetRotation(startRotation_);
  looking_ = false;
}

void StartingGridDollyCam::LateUpdate() {
  rl::GameObject* t = target.get();
  if (!t) return;
  const rl::Vec3 goal = t->transform().TransformPoint(targetOffSet);
  const rl::Vec3 to = goal - transform().position();
  const float distance = glm::length(to);
  const float step = speed * engine().time().deltaTime;
  // The cap stops it overshooting: at speed 4 and a 0.02 s frame the step is 0.08, so with 0.05
  // left it lands on the goal.
  if (distance > 1e-6f) transform().SetPosition(transform().position() + to * std::min(1.f, step / distance));
  const float left = glm::length(goal - transform().position());
  // Once set it holds until the next enabling, even if the car moves away.
  if (left < lookDistance) looking_ = true;
  if (looking_) transform().SetRotation(LookRotation(t->transform().position() - transform().position()));
  if (left < stopDistance) {
    if (UiManager* m = camManager.get()) m->IniciaStartGird();
    gameObject()->SetActive(false);
  }
}

}  // namespace redline::racingkit
