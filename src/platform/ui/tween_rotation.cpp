// tween_rotation.cpp — rotation tween: sets the object's local rotation (Euler degrees).
#include "platform/ui/tween_rotation.h"

#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"

namespace rl {

void TweenRotation::Apply(float t) { transform().SetLocalEulerAngles(from * (1 - t) + to * t); }

void TweenRotation::Load(const nlohmann::json& data, TemplateContext& context) {
  UiTweener::Load(data, context);
  FieldReader r(data, context, *gameObject());
  r.Vec3("from", from);
  r.Vec3("to", to);
}

}  // namespace rl
