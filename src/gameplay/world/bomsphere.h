// bomsphere.h — bomsphere: destroys its object 0.5 s (game time) after its first frame
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace redline {

class bomsphere : public rl::Component {
 protected:
  void Start() override;

 private:
  rl::Sequence DestroySoon();
};

}  // namespace redline
