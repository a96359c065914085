// event_properties.h — the event record on every event marker, speed camera, jump ramp and
// free-money offer. Its values are set on the templates; the event flows read them.
#pragma once
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace redline {

class EventProperties : public rl::Component {
 public:
  std::string eventType;  // "TimeTrial", "Parkour", "StreetShow", "DriftExtreme", "JumpX", "SpeedCamera", "FreeMoney"
  std::string eventNo;    // the event's number within its kind, as text ("0", "1", ...)
  std::string eventName;  // "FreeMoney" routes the trigger to the rewarded offer
  int cashReward = 0;
  int cupReward = 0;
  float time = 0;  // s
  int requiredPointsToComplete = 0;
  bool freeMode = false;
  bool driftCheckpointMode = false;
  rl::Ref<rl::GameObject> cursorForMap, cursorForMiniMap;
  int lap = 0;
  int requiredMeter = 0;  // m
  int loseCash = 0;

  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

}  // namespace redline
