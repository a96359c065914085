// tween_rotation.h — animates its object's local rotation as Euler angles (degrees; 0 to 360 turns once round).
#pragma once
#include "platform/engine/math.h"
#include "platform/ui/ui_tweener.h"

namespace rl {

class TweenRotation : public UiTweener {
 public:
  Vec3 from{0, 0, 0};  // Euler degrees: x pitch, y yaw, z roll
  Vec3 to{0, 0, 0};

  // Tweener fields, plus "from" and "to".
  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  void Apply(float t) override;
};

}  // namespace rl
