// restart_car_positions.h — RestartCarPositions: (tag "restartZone") where the zone may put the car back
#pragma once
#include <vector>
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace redline {

class RestartCarPositions : public rl::Component {
 public:
  std::vector<rl::Ref<rl::GameObject>> restartPositions;

  // The position nearest to `point`; on equal distances the first listed. Null when empty.
  rl::GameObject* Nearest(const rl::Vec3& point) const;

  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

}  // namespace redline
