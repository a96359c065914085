// platform_mover.h — PlatformMover: ping-pongs its object from its local position to position + moveDistance,
// movingTime x 1.5 s each way, cubic ease-in-out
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

}  // namespace redline
