// ui_tweener.h — the base of the tween components: one value of its own object animated from a
// start to an end over a duration, through an easing curve, once, looping or ping-ponging.
//
// Enabling the component plays it from where it is (in its current direction); a finished
// Once run disables it, then runs the onFinished actions once and the callback. Playing a
// tween that already stands at its end finishes it again at its next step. ResetToBeginning()
// puts the value back to its start, the clock to 0 and the direction forward (the delay is
// waited again), without playing. Tweens advance in the engine's Tweens phase, on game time
// unless ignoreTimeScale (then on real time, also while the game is paused).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/tween/curve.h"
#include "platform/tween/ease.h"
#include "platform/tween/playhead.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_action.h"

namespace rl {

class Widget;

class UiTweener : public Component, public TweenSystem::Member {
 public:
  float duration = 1;  // seconds per cycle
  float delay = 0;     // seconds waited before the value starts to move
  Ease ease = Ease::Linear;
  Curve curve;  // the easing when ease is Custom (empty: linear)
  LoopType style = LoopType::Once;
  bool ignoreTimeScale = false;              // true: real seconds
  std::vector<UiAction> onFinished;          // run once when a Once run ends
  std::function<void()> onFinishedCallback;  // after the actions

  // Adds an action run when a Once run ends; `target` null: the scene's controllers.
  void AddOnFinished(GameObject* target, std::string operation) {
    onFinished.emplace_back(target, std::move(operation));
  }

  // Start value, clock at 0, direction forward; does not play.
  void ResetToBeginning();
  // Plays towards the end value / towards the start value, from where it is.
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Play(bool forward);

  // Progress through the current cycle, 0..1 of the duration.
  float tweenFactor() const { return playhead_.factor(); }
  // +1 forward, -1 in reverse.
  int direction() const { return playhead_.direction(); }
  bool isPlaying() const { return isActiveAndEnabled(); }

  // The eased progress for time progress `factor` (0..1).
  float EasedFactor(float factor) const;
  // Sets the value for time progress `factor` (0..1) without moving the clock.
  void Sample(float factor);

  void TweenTick(float gameSeconds, float realSeconds) override;

  // Fields: "duration", "delay", "ease" ("Linear", "InOutQuad", ..., "Custom"), "curve" (keys
  // [time, value] or [time, value, inTangent, outTangent]), "style" ("Once", "Loop",
  // "PingPong"), "ignoreTimeScale", "onFinished" (actions), "enabled".
  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // Sets the value `t` of the way from the start value to the end value (0 start, 1 end;
  // back curves go beyond).
  virtual void Apply(float t) = 0;
  // The widget on this object (logged once when missing).
  Widget* TargetWidget(const char* tweenName);

 private:
  Playhead playhead_;
  bool warnedNoWidget_ = false;
};

}  // namespace rl
