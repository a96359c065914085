// pickup_trigger.h — PickupTrigger: (tag "pickup") repair, double score, tyre burst, new tyres: when the
// player's car touches it, it hides itself and runs `operation` by name on
// the scene's controllers ("RepairCarTrigger", "DoubleScoreTrigger",
// "BurnedTires", "TireTrigger")
#pragma once
#include <string>
#include "platform/engine/component.h"

namespace redline {

class PickupTrigger : public rl::Component {
 public:
  std::string operation;
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
  void OnTriggerEnter(const rl::Contact& other) override;
};

}  // namespace redline
