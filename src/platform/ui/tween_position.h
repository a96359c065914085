// tween_position.h — animates its object's local position (reference pixels for a widget, metres in the world).
#pragma once
#include "platform/engine/math.h"
#include "platform/ui/ui_tweener.h"

namespace rl {

class TweenPosition : public UiTweener {
 public:
  Vec3 from{0, 0, 0};  // local position
  Vec3 to{0, 0, 0};

  // Tweener fields, plus "from" and "to".
  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  void Apply(float t) override;
};

}  // namespace rl
