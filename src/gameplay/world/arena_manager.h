// arena_manager.h — ArenaManager: the whole start-up of a scene that has no GamePlayManager:
// normal game speed and the player's car built at `carPosition`, when the component is created.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace redline {

class ArenaManager : public rl::Component {
 public:
  rl::Ref<rl::GameObject> carPosition;
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Awake() override;
};

}  // namespace redline
