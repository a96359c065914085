// movers.h — world objects that move by themselves.
//
//   PlatformMover    ping-pongs its object from its local position to position + moveDistance,
//                    movingTime x 1.5 s each way, cubic ease-in-out
//   HammerMover      swings its object to the Z angle rotateZ and back, 3 s each way, quadratic
//   RigidbodyRotator turns its body (or, without one, its object) at `velocity` x 0.7 degrees a
//                    second about each axis, every physics step
// Moving solids carry a kinematic Rigidbody, so they push the car instead of passing through.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace rl {
class Rigidbody;
}

namespace redline {

class PlatformMover : public rl::Component {
 public:
  rl::Vec3 moveDistance{0};  // m, local
  float movingTime = 1;      // s
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Start() override;
};

class HammerMover : public rl::Component {
 public:
  float rotateZ = 0;  // degrees
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Start() override;
};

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
