// transform_tween.cpp — the move/rotate/scale component's run and its per-frame step.
#include "platform/tween/transform_tween.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace rl {
namespace {
// Runs one tween at a time on a component: Begin stores the run and enables the component, each
// TweenTick moves the playhead and writes the eased pose, and the end of a Once run disables it
// again. Serials come from one counter shared by all components and start at 1, leaving 0 to mean
// no run yet.
uint64_t g_nextSerial = 1;

Vec3 Mix(const Vec3& a, const Vec3& b, float t) { return a * (1 - t) + b * t; }  // exact at t = 0 and 1
}  // namespace

uint64_t TransformTween::Begin(Run run) {
  run_ = std::move(run);
  serial_ = g_nextSerial++;
  playhead_.Reset();
  running_ = true;
  SetEnabled(true);
  return serial_;
}

void TransformTween::Stop() {
  running_ = false;
  SetEnabled(false);
}

void TransformTween::OnEnable() { JoinTweenSystem(engine()); }

void TransformTween::OnDisable() { LeaveTweenSystem(); }

void TransformTween::TweenTick(float gameSeconds, float realSeconds) {
  if (!running_ || !isActiveAndEnabled() || gameObject()->destroyed()) return;
  const float dt = run_.ignoreTimeScale ? realSeconds : gameSeconds;
  const Playhead::Step step = playhead_.Advance(dt, run_.duration, run_.delay, run_.loop);
  // During the delay the pose is left alone, so other code can still move the object.
  if (step == Playhead::Step::Waiting) return;
  Apply(playhead_.factor());
  if (step == Playhead::Step::Finished) {
    running_ = false;
    auto done = run_.onComplete;  // a copy: the callback may start a new run on this component
    // Disabling must come before the callback; the other way round, it would switch off a run that
    // the callback had just begun.
    SetEnabled(false);
    if (done) done();
  }
}

void TransformTween::Apply(float factor) {
  const float e = Evaluate(run_.ease, factor);
  // Back eases give e outside 0..1, so v can pass beyond either end.
  const Vec3 v = Mix(run_.from, run_.to, e);
  Transform& t = transform();
  switch (channel_) {
    case TweenChannel::Position:
      if (run_.space == Space::World) {
        t.SetPosition(v);
      } else {
        t.SetLocalPosition(v);
      }
      break;
    case TweenChannel::Rotation:
      if (run_.space == Space::World) {
        t.SetEulerAngles(v);
      } else {
        t.SetLocalEulerAngles(v);
      }
      break;
    case TweenChannel::Scale: t.SetLocalScale(v); break;
  }
}

}  // namespace rl
