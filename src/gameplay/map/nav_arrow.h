// nav_arrow.h — NavArrow: the navigation arrow that floats above the car and points at the
// route's target. After every frame's movement it moves to the car's position plus `above` and
// turns to look at the target (about the vertical axis only, so it stays level). When the car
// comes within `arrivalRadius` of the target, or the target is gone, the arrow destroys itself
// and `onArrived` runs (the route is then over).
#pragma once
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace redline {

class NavArrow : public rl::Component {
 public:
  rl::Ref<rl::GameObject> target;
  rl::Ref<rl::GameObject> carTransform;
  rl::Vec3 above{0, 2, 0};
  float arrivalRadius = 25;  // metres, measured on the ground (x, z)
  std::function<void()> onArrived;

  // Whether the car is at the target (ground distance within arrivalRadius).
  bool Arrived() const;

  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void LateUpdate() override;
};

}  // namespace redline
