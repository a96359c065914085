// hammer_mover.h — HammerMover: swings its object to the Z angle rotateZ and back, 3 s each way, quadratic
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace rl {
class Rigidbody;
}

namespace redline {

class HammerMover : public rl::Component {
 public:
  float rotateZ = 0;  // degrees
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Start() override;
};

}  // namespace redline
