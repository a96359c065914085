// ui_tweener.cpp — playing, stepping and finishing a tween component.
#include "platform/ui/ui_tweener.h"

#include "platform/engine/engine.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/ui_fields.h"
#include "platform/ui/widget.h"

namespace rl {

// Turns a running clock into a value: each tick moves the playhead, eases its factor and hands the
// result to the subclass's Apply. Membership of the tween system follows the enabled state, so
// Play only sets a direction and enables the component. The tick that ends a run applies the last
// value, disables the component and then runs the handlers, in that order.
void UiTweener::ResetToBeginning() {
  playhead_.Reset();
  Sample(0);
}

void UiTweener::Play(bool forward) {
  playhead_.SetDirection(forward ? 1 : -1);
  SetEnabled(true);
}

float UiTweener::EasedFactor(float factor) const {
  if (ease == Ease::Custom && !curve.empty()) return curve.Evaluate(factor);
  return Evaluate(ease, factor);
}

void UiTweener::Sample(float factor) { Apply(EasedFactor(factor)); }

void UiTweener::OnEnable() { JoinTweenSystem(engine()); }

void UiTweener::OnDisable() { LeaveTweenSystem(); }

void UiTweener::TweenTick(float gameSeconds, float realSeconds) {
  if (!isActiveAndEnabled() || gameObject()->destroyed()) return;
  const float dt = ignoreTimeScale ? realSeconds : gameSeconds;
  const Playhead::Step step = playhead_.Advance(dt, duration, delay, style);
  // The value is left alone during the delay, so it keeps whatever it was last set to.
  if (step == Playhead::Step::Waiting) return;
  Sample(playhead_.factor());
  if (step != Playhead::Step::Finished) return;
  // Disabled before the handlers run, so that they can play it again.
  SetEnabled(false);
  // Both are copied first, because a handler may change the list or the callback, or start another
  // run, while they are being worked through.
  auto actions = onFinished;
  auto callback = onFinishedCallback;
  RunActions(std::move(actions), "tween on \"" + gameObject()->name() + "\"");
  if (callback) callback();
}

Widget* UiTweener::TargetWidget(const char* tweenName) {
  Widget* w = gameObject() ? gameObject()->GetComponent<Widget>() : nullptr;
  if (!w && !warnedNoWidget_ && gameObject()) {
    warnedNoWidget_ = true;
    LogWarning(std::string(tweenName) + " on \"" + gameObject()->name() + "\": the object has no widget");
  }
  return w;
}

void UiTweener::Load(const nlohmann::json& data, TemplateContext& context) {
  FieldReader r(data, context, *gameObject());
  r.Float("duration", duration);
  r.Float("delay", delay);
  r.Enum("ease", ease, ParseEase, "ease");
  ReadCurve(r, "curve", curve);
  r.Enum("style", style, ParseLoopType, "loop style");
  r.Bool("ignoreTimeScale", ignoreTimeScale);
  ReadActions(r, "onFinished", onFinished);
  r.EnabledFlag(*this);
}

}  // namespace rl
