// tween_scale.cpp — scale tween: sets the object's local scale.
#include "platform/ui/tween_scale.h"

#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"

namespace rl {

void TweenScale::Apply(float t) { transform().SetLocalScale(from * (1 - t) + to * t); }

void TweenScale::Load(const nlohmann::json& data, TemplateContext& context) {
  UiTweener::Load(data, context);
  FieldReader r(data, context, *gameObject());
  r.Vec3("from", from);
  r.Vec3("to", to);
}

}  // namespace rl
