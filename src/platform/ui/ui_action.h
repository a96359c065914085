// ui_action.h — "call this operation on that object": what buttons, sliders and tweens run.
//
// An action with a target runs GameObject::SendMessage(operation) on it (every component of
// the target that exposes the operation runs it). An action without a target calls the
// operation on the scene's controllers (Engine::Invoke). Unknown operations and targets that
// have been destroyed are logged and skipped.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace rl {

class UiAction {
 public:
  UiAction() = default;
  // `target` null: the scene's controllers.
  UiAction(GameObject* target, std::string operation)
      : target_(target), toControllers_(target == nullptr), operation_(std::move(operation)) {}

  GameObject* target() const { return target_.get(); }
  bool toControllers() const { return toControllers_; }
  const std::string& operation() const { return operation_; }

  // Runs the operation once. `who` names the widget for log lines. Returns whether anything ran.
  bool Run(std::string_view who) const;

 private:
  Ref<GameObject> target_;
  bool toControllers_ = true;
  std::string operation_;
};

// Runs every action once, in order (a copy of the list, so actions may change it).
void RunActions(std::vector<UiAction> actions, std::string_view who);

}  // namespace rl
