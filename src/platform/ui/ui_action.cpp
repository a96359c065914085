// ui_action.cpp — running an operation by name on a target object or the scene's controllers.
#include "platform/ui/ui_action.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace rl {

bool UiAction::Run(std::string_view who) const {
  if (operation_.empty()) return false;
  if (toControllers_) {
    Engine* engine = Engine::Current();
    if (!engine) {
      LogWarning(std::string(who) + ": no engine to run \"" + operation_ + "\"");
      return false;
    }
    return engine->Invoke(operation_);  // logs unknown names itself
  }
  GameObject* target = target_.get();
  if (!target || target->destroyed()) {
    LogWarning(std::string(who) + ": the target of \"" + operation_ + "\" is gone");
    return false;
  }
  if (!target->SendMessage(operation_)) {
    LogWarning(std::string(who) + ": object \"" + target->name() + "\" has no operation \"" + operation_ + "\"");
    return false;
  }
  return true;
}

void RunActions(std::vector<UiAction> actions, std::string_view who) {
  for (const UiAction& a : actions) a.Run(who);
}

}  // namespace rl
