// interactive_trigger.h — InteractiveTrigger: (tag "interactiveTrigger") operations to run by name on enter and exit
#pragma once
#include <string>
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace redline {

class InteractiveTrigger : public rl::Component {
 public:
  std::string voidEnterName, voidExitName;

  // Runs the enter or exit operation by name on the scene's controllers (MenuController,
  // GamePlayManager). An empty name does nothing; an unknown one does nothing and is logged.
  // Returns whether an operation ran.
  bool Fire(bool entering);

  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

}  // namespace redline
