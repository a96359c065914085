// distance_disable_object.h — DistanceDisableObject: objectToDisable is active exactly while the gameplay camera is
// nearer than `distance` (m), checked every frame
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rl {
class Rigidbody;
}

namespace redline {

class DistanceDisableObject : public rl::Component {
 public:
  float distance = 100;
  rl::Ref<rl::GameObject> objectToDisable;
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Update() override;
};

}  // namespace redline
