// shop_icon_spawner.h — ShopIconSpawner: when created, puts "Misc/" + iconNameToSpawn at its own position,
// unturned, as its child
#pragma once
#include <string>
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rl {
class Rigidbody;
}

namespace redline {

class ShopIconSpawner : public rl::Component {
 public:
  std::string iconNameToSpawn;
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Awake() override;
};

}  // namespace redline
