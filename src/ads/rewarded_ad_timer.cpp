// rewarded_ad_timer.cpp — the reward buttons' cool-down.
#include "ads/rewarded_ad_timer.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"

namespace redline {

float RewardedAdTimer::value = 1;
float RewardedAdTimer::startedTime = 0;
int RewardedAdTimer::opened = 0;

namespace {
float Now() { return float(rl::Engine::Get().time().realtimeSinceStartup); }
}  // namespace

void RewardedAdTimer::Restart() {
  value = 0;
  startedTime = Now();
}

void RewardedAdTimer::Tick() {
  // Computed from the clock, not added up, so several timers ticking in one frame do no harm: 40 s
  // after Restart gives 0.5. Once at 1 it stays there until Restart.
  if (value < 1) value = std::min(1.f, (Now() - startedTime) / kCooldownSeconds);
}

void RewardedAdTimer::ResetForNewProcess() {
  value = 1;
  startedTime = 0;
  opened = 0;
}

void RewardedAdTimer::Start() {
  // Only the first timer of the process sets the state to ready; buttons started by later scenes
  // must not cut short a running cool-down.
  if (opened++ == 0) {
    value = 1;
    startedTime = Now();
  }
  Show();
}

void RewardedAdTimer::Update() {
  Tick();
  Show();
}

void RewardedAdTimer::Show() {
  // Either reference may be empty; the other is still updated.
  if (rl::Sprite* s = sprite.get()) s->SetFillAmount(std::clamp(value, 0.f, 1.f));
  if (rl::Button* b = button.get()) b->SetIsEnabled(value >= 1);
}

}  // namespace redline
