// rigidbody_rotator.h — RigidbodyRotator: turns its body (or, without one, its object) at `velocity` x 0.7 degrees a
// second about each axis, every physics step
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace rl {
class Rigidbody;
}

namespace redline {

class RigidbodyRotator : public rl::Component {
 public:
  rl::Ref<rl::Rigidbody> rb;
  rl::Vec3 velocity{0};  // Euler degrees per second, applied at 0.7 of its value
  rl::Quat dr{1, 0, 0, 0};
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace redline
