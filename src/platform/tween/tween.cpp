// tween.cpp — MoveTo / RotateTo / ScaleTo and the run handle.
#include "platform/tween/tween.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace rl {

// Starts tweens on objects and hands out handles that act on one particular run. A channel's
// component is reused, so a handle keeps the serial that Begin returned and compares it on every
// call. If a handle holds serial 5 and a new MoveTo on that object makes it 6, the old handle
// finds no tween and its calls do nothing. The setters return the handle for chaining and edit the
// stored run directly.
TransformTween* TweenHandle::tween() const {
  TransformTween* t = tween_.get();
  return t && t->serial() == serial_ ? t : nullptr;
}

bool TweenHandle::IsRunning() const {
  TransformTween* t = tween();
  return t && t->running();
}

void TweenHandle::Stop() {
  if (TransformTween* t = tween()) t->Stop();
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  // Replaces any earlier callback. It has to be set before the run finishes, since it is read only
  // at that moment.
  if (TransformTween* t = tween()) t->mutableRun().onComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
  if (TransformTween* t = tween()) t->mutableRun().ignoreTimeScale = ignore;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  // Counts only until the first tick of the run, when the playhead takes its own copy of the
  // delay.
  if (TransformTween* t = tween()) t->mutableRun().delay = seconds;
  return *this;
}

namespace Tween {
namespace {

// Finds the object's component for this channel, or adds one. Reusing it keeps two tweens from
// writing the same channel at once.
TransformTween* ChannelOf(GameObject& object, TweenChannel channel) {
  for (auto& c : object.components())
    if (auto* t = dynamic_cast<TransformTween*>(c.get()); t && t->channel() == channel) return t;
  return object.AddComponent<TransformTween>(channel);
}

// The common end of the three starters. A null or destroyed object gives a warning and an empty
// handle, so callers can chain setters without checking.
TweenHandle Start(const char* what, GameObject* object, TweenChannel channel, TransformTween::Run run) {
  if (!object || object->destroyed()) {
    LogWarning(std::string("Tween::") + what + " was given " + (object ? "a destroyed object" : "no object"));
    return {};
  }
  TransformTween* tween = ChannelOf(*object, channel);
  const uint64_t serial = tween->Begin(std::move(run));
  return TweenHandle(tween, serial);
}

}  // namespace

TweenHandle MoveTo(GameObject* object, const Vec3& target, float seconds, Ease ease, LoopType loop, Space space) {
  TransformTween::Run run;
  // The start pose is read now, not when the delay ends: an object moved during the delay jumps
  // back to this pose. A null object is passed on for Start to report.
  if (object) run.from = space == Space::World ? object->transform().position() : object->transform().localPosition();
  run.to = target;
  run.duration = seconds;
  run.ease = ease;
  run.loop = loop;
  run.space = space;
  return Start("MoveTo", object, TweenChannel::Position, std::move(run));
}

TweenHandle RotateTo(GameObject* object, const Vec3& eulerDegrees, float seconds, Ease ease, LoopType loop,
                     Space space) {
  TransformTween::Run run;
  if (object) {
    run.from = space == Space::World ? object->transform().eulerAngles() : object->transform().localEulerAngles();
    // The shorter way round on each axis.
    for (int i = 0; i < 3; ++i) run.to[i] = run.from[i] + DeltaAngle(run.from[i], eulerDegrees[i]);
  }
  run.duration = seconds;
  run.ease = ease;
  run.loop = loop;
  run.space = space;
  return Start("RotateTo", object, TweenChannel::Rotation, std::move(run));
}

TweenHandle ScaleTo(GameObject* object, const Vec3& scale, float seconds, Ease ease, LoopType loop) {
  TransformTween::Run run;
  if (object) run.from = object->transform().localScale();
  run.to = scale;
  run.duration = seconds;
  run.ease = ease;
  run.loop = loop;
  return Start("ScaleTo", object, TweenChannel::Scale, std::move(run));
}

// Stops all channels where they are, without their callbacks. The components stay on the object
// for later runs.
void StopAll(GameObject* object) {
  if (!object) return;
  for (auto& c : object->components())
    if (auto* t = dynamic_cast<TransformTween*>(c.get())) t->Stop();
}

}  // namespace Tween
}  // namespace rl
