// speed_booster.h — pushes the car forwards while it is inside a boost volume (the object lives
// from the volume's enter to its exit).
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rl {
class Rigidbody;
}

namespace redline {

class SpeedBooster : public rl::Component {
 public:
  static constexpr float kPush = 50000;  // N along the car's forward axis, every physics step
  rl::Ref<rl::Rigidbody> carRigidbody;

 protected:
  void FixedUpdate() override;
};

}  // namespace redline
