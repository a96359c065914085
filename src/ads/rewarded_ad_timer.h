// rewarded_ad_timer.h — the 80-second cool-down shared by every reward button (the garage's,
// the map's HUD and pause buttons). Its state is static, so it runs on across scenes; each
// button carries a RewardedAdTimer that shows the cool-down as a fill and keeps the button
// disabled until it is over. Times are seconds of real time since the process started.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace rl {
class Sprite;
class Button;
}  // namespace rl

namespace redline {

class RewardedAdTimer : public rl::Component {
 public:
  static constexpr float kCooldownSeconds = 80;
  static constexpr float kPayingValue = 0.9f;  // a reward pays only above this (72 s)

  static float value;        // 0..1, cool-down progress; 1 = ready
  static float startedTime;  // when the cool-down began (s)
  static int opened;         // timers started in this process

  rl::Ref<rl::Sprite> sprite;  // the fill that shows `value`
  rl::Ref<rl::Button> button;  // disabled while `value` < 1

  // Whether a reward completed now pays.
  static bool Paying() { return value > kPayingValue; }
  // Starts the cool-down again from now.
  static void Restart();
  // Brings `value` up to date with the clock (every timer's Update does it too).
  static void Tick();
  // A new process: the statics as the game starts them.
  static void ResetForNewProcess();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Show();
};

}  // namespace redline
