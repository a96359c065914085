// tween_color.cpp — colour tween: sets the widget's colour.
#include "platform/ui/tween_color.h"

#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widget.h"

namespace rl {

void TweenColor::Apply(float t) {
  const float s = 1 - t;  // a * s + b * t is exact at both ends
  if (Widget* w = TargetWidget("TweenColor"))
    w->SetColor({from.r * s + to.r * t, from.g * s + to.g * t, from.b * s + to.b * t, from.a * s + to.a * t});
}

void TweenColor::Load(const nlohmann::json& data, TemplateContext& context) {
  UiTweener::Load(data, context);
  FieldReader r(data, context, *gameObject());
  r.Color("from", from);
  r.Color("to", to);
}

}  // namespace rl
