// tween_alpha.cpp — alpha tween: sets the widget's alpha.
#include "platform/ui/tween_alpha.h"

#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widget.h"

namespace rl {

void TweenAlpha::Apply(float t) {
  // The two weights give exactly `from` at t = 0 and `to` at t = 1. When TargetWidget returns
  // null, nothing is set.
  if (Widget* w = TargetWidget("TweenAlpha")) w->SetAlpha(from * (1 - t) + to * t);
}

void TweenAlpha::Load(const nlohmann::json& data, TemplateContext& context) {
  UiTweener::Load(data, context);
  FieldReader r(data, context, *gameObject());
  r.Float("from", from);
  r.Float("to", to);
}

}  // namespace rl
