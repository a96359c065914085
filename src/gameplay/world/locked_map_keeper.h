// locked_map_keeper.h — LockedMapKeeper: (tag "lockedMap") the name shown at a closed part of the world
#pragma once
#include <string>
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace redline {

class LockedMapKeeper : public rl::Component {
 public:
  std::string mapName;
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

}  // namespace redline
