// event_properties.h — the event record on every event marker, speed camera, jump ramp and
// free-money offer: what the event is and what it pays.
#pragma once
#include <string>

#include "platform/engine/component.h"

namespace redline {

class EventProperties : public rl::Component {
 public:
  std::string eventType, eventNo, eventName;
  int cashReward = 0, cupReward = 0;
  float time = 0;  // seconds
  int requiredPointsToComplete = 0;
  bool freeMode = false, driftCheckpointMode = false;
  int lap = 0;
  int requiredMeter = 0;
  int loseCash = 0;

  // Fields: every field above by name.
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

}  // namespace redline
