// transform_tween.h — a component that moves, rotates or scales its own object over time.
//
// This is what Tween::MoveTo / RotateTo / ScaleTo (tween.h) put on an object; an object has at
// most one per channel, and a new call on a channel restarts that component with the new run.
// It advances in the engine's Tweens phase while enabled and active; a finished Once run
// disables it (it stays on the object for the next run). It goes with its object.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/playhead.h"
#include "platform/tween/tween_system.h"

namespace rl {

enum class TweenChannel { Position, Rotation, Scale };
// Which pose a position or rotation tween drives.
enum class Space { Local, World };

class TransformTween : public Component, public TweenSystem::Member {
 public:
  explicit TransformTween(TweenChannel channel = TweenChannel::Position) : channel_(channel) {}

  struct Run {
    Vec3 from{0};  // metres, Euler degrees or scale factors, by channel
    Vec3 to{0};
    float duration = 1;  // seconds per cycle
    float delay = 0;     // seconds before it starts moving
    Ease ease = Ease::Linear;
    LoopType loop = LoopType::Once;
    Space space = Space::Local;        // scale is always local
    bool ignoreTimeScale = false;      // true: real seconds, running while the game is paused
    std::function<void()> onComplete;  // once, when a Once run reaches its end
  };

  TweenChannel channel() const { return channel_; }
  // Starts a new run from its beginning (replacing any run in progress); returns its serial.
  uint64_t Begin(Run run);
  // Ends the current run where it is, without onComplete.
  void Stop();

  const Run& run() const { return run_; }
  Run& mutableRun() { return run_; }
  // Serial of the current run (each Begin makes a new one); 0 before the first.
  uint64_t serial() const { return serial_; }
  // True while a run is in progress (also while waiting out its delay or its object is inactive).
  bool running() const { return running_; }
  float factor() const { return playhead_.factor(); }

  void TweenTick(float gameSeconds, float realSeconds) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply(float factor);

  TweenChannel channel_;
  Run run_;
  Playhead playhead_;
  uint64_t serial_ = 0;
  bool running_ = false;
};

}  // namespace rl
