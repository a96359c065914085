// interactive_trigger.h — a trigger volume that names MenuController operations to run when
// the player's car enters it and when it leaves (zone borders, bonus areas, gravity zones).
#pragma once
#include <string>

#include "platform/engine/component.h"

namespace redline {

class InteractiveTrigger : public rl::Component {
 public:
  std::string voidEnterName, voidExitName;

  // Fields: voidEnterName, voidExitName (operation names; empty: nothing).
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

}  // namespace redline
