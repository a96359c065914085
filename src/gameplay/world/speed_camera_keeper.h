// speed_camera_keeper.h — SpeedCameraKeeper: (tag "speedCamera") the speed a camera asks for (km/h)
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace redline {

class SpeedCameraKeeper : public rl::Component {
 public:
  float requiredSpeed = 0;  // km/h
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

}  // namespace redline
