// tween_alpha.h — animates the alpha of its object's widget (a Panel's alpha fades everything under it).
#pragma once
#include "platform/ui/ui_tweener.h"

namespace rl {

class TweenAlpha : public UiTweener {
 public:
  float from = 0;  // opacity, 0..1
  float to = 1;

  // Tweener fields, plus "from" and "to".
  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  void Apply(float t) override;
};

}  // namespace rl
