// tween_position.cpp — position tween: sets the object's local position.
#include "platform/ui/tween_position.h"

#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"

namespace rl {

void TweenPosition::Apply(float t) { transform().SetLocalPosition(from * (1 - t) + to * t); }

void TweenPosition::Load(const nlohmann::json& data, TemplateContext& context) {
  UiTweener::Load(data, context);
  FieldReader r(data, context, *gameObject());
  r.Vec3("from", from);
  r.Vec3("to", to);
}

}  // namespace rl
