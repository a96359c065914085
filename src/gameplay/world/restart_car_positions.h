// restart_car_positions.h — the places a restart zone may put the player's car back.
#pragma once
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace redline {

class RestartCarPositions : public rl::Component {
 public:
  std::vector<rl::Ref<rl::GameObject>> restartPositions;

  // Fields: restartPositions (object paths from the template's root).
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

}  // namespace redline
