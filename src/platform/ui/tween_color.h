// tween_color.h — animates the colour of its object's widget (all four components).
#pragma once
#include "platform/engine/color.h"
#include "platform/ui/ui_tweener.h"

namespace rl {

class TweenColor : public UiTweener {
 public:
  Color from = Color::White();  // RGBA, 0..1
  Color to = Color::White();

  // Tweener fields, plus "from" and "to".
  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  void Apply(float t) override;
};

}  // namespace rl
