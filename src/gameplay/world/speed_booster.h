// speed_booster.h — SpeedBooster: pushes carRigidbody along its own forward axis with 50000 N every
// physics step, for as long as it exists
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rl {
class Rigidbody;
}

namespace redline {

class SpeedBooster : public rl::Component {
 public:
  static constexpr float kForce = 50000;  // N
  rl::Ref<rl::Rigidbody> carRigidbody;

 protected:
  void FixedUpdate() override;
};

}  // namespace redline
