// propcollision.h — propcollision: whatever tagged "prop" hits its object gets a rigid body and falls
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace redline {

class propcollision : public rl::Component {
 public:
  void OnCollisionEnter(const rl::Contact& other) override;
};

}  // namespace redline
