// tween.h — the tween library: move, rotate and scale an object to a target over time.
//
//   Tween::MoveTo(door, {0, 2, 0}, 0.5f, Ease::OutQuad);
//   auto spin = Tween::RotateTo(sign, {0, 90, 0}, 2.f, Ease::InOutSine, LoopType::PingPong);
//   spin.Stop();
//
// Each call starts from the object's current pose, puts (or reuses) the object's
// TransformTween for that channel and returns a handle to this run. A new call on the same
// object and channel replaces the run in progress; handles of replaced runs go dead. Runs
// advance in the engine's Tweens phase on game time (SetIgnoreTimeScale for real time) and
// end with their object.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/playhead.h"
#include "platform/tween/transform_tween.h"

namespace rl {

class GameObject;

// One run of a TransformTween. Cheap to copy; safe to use after the run or its object is gone.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TransformTween* tween, uint64_t serial) : tween_(tween), serial_(serial) {}

  // True while this run is in progress (not finished, stopped, replaced or destroyed).
  bool IsRunning() const;
  // Ends this run where it is; does nothing when the run is no longer current.
  void Stop();

  // Settings of a run in progress (chainable; ignored when the run is no longer current).
  TweenHandle& OnComplete(std::function<void()> callback);
  TweenHandle& SetIgnoreTimeScale(bool ignore = true);  // real seconds instead of game seconds
  TweenHandle& SetDelay(float seconds);

  TransformTween* tween() const;
  explicit operator bool() const { return tween() != nullptr; }

 private:
  Ref<TransformTween> tween_;
  uint64_t serial_ = 0;
};

namespace Tween {

// Moves `object` from where it is to `target` (metres, local or world position) in `seconds`.
TweenHandle MoveTo(GameObject* object, const Vec3& target, float seconds, Ease ease = Ease::Linear,
                   LoopType loop = LoopType::Once, Space space = Space::Local);
// Turns `object` to `eulerDegrees` (x pitch, y yaw, z roll) in `seconds`, the shorter way round
// on each axis.
TweenHandle RotateTo(GameObject* object, const Vec3& eulerDegrees, float seconds, Ease ease = Ease::Linear,
                     LoopType loop = LoopType::Once, Space space = Space::Local);
// Scales `object` to `scale` (factors of its local scale) in `seconds`.
TweenHandle ScaleTo(GameObject* object, const Vec3& scale, float seconds, Ease ease = Ease::Linear,
                    LoopType loop = LoopType::Once);

// Stops every move, rotate and scale run on `object`.
void StopAll(GameObject* object);

}  // namespace Tween
}  // namespace rl
