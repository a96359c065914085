// ghost_recorder.cpp — sampling the car's pose on physics steps (see ghost_recorder.h).
#include "gameplay/ghosts/ghost_recorder.h"

#include "platform/engine/engine.h"

namespace redline {

namespace {
// Counts physics steps and stores the target's pose at step 0 and at each fifth step while
// recording; checkpoint times come from the same counter, so splits and poses share one clock.
constexpr int kStepsPerPose = 5;  // 50 physics steps a second / 10 poses a second
}

void GhostRecorder::Begin(rl::GameObject* target, GhostRun identity) {
  run_ = std::move(identity);
  run_.sampleRate = GhostRun::kSampleRate;
  run_.poses.clear();
  run_.splits.clear();
  run_.totalTime = 0;
  run_.poses.reserve(size_t(GhostRun::kSampleRate) * 120);
  target_ = target;
  steps_ = 0;
  recording_ = target != nullptr;
  // Pose 0 is taken here because FixedUpdate counts before it tests: its first sample falls on
  // step 5.
  if (recording_) Sample();
}

float GhostRecorder::elapsed() const { return float(steps_) * engine().time().fixedDeltaTime; }

float GhostRecorder::Checkpoint() {
  const float t = elapsed();
  if (recording_) {
    // Overwritten at each checkpoint, so End has no total to work out.
    run_.splits.push_back(t);
    run_.totalTime = t;
  }
  return t;
}

void GhostRecorder::End() { recording_ = false; }

void GhostRecorder::FixedUpdate() {
  if (!recording_) return;
  if (!target_) {
    recording_ = false;
    return;
  }
  ++steps_;
  if (steps_ % kStepsPerPose == 0) Sample();
}

void GhostRecorder::Sample() {
  const rl::GameObject* car = target_.get();
  if (!car) return;
  run_.poses.push_back({car->transform().position(), car->transform().rotation()});
}

}  // namespace redline
