// tween_scale.h — animates its object's local scale.
#pragma once
#include "platform/engine/math.h"
#include "platform/ui/ui_tweener.h"

namespace rl {

class TweenScale : public UiTweener {
 public:
  Vec3 from{1, 1, 1};  // local scale factors
  Vec3 to{1, 1, 1};

  // Tweener fields, plus "from" and "to".
  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  void Apply(float t) override;
};

}  // namespace rl
