// locked_map_keeper.h — a barrier in front of a closed part of the world, naming it.
#pragma once
#include <string>

#include "platform/engine/component.h"

namespace redline {

class LockedMapKeeper : public rl::Component {
 public:
  std::string mapName;

  // Fields: mapName.
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

}  // namespace redline
