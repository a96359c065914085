// event_icon_rotator.h — EventIconRotator: on an event icon; every frame the icon takes the rotation of
// the one camera object all icons share (`ct`, given by the map's set-up; the driving camera until then),
// so its flat emblem always faces the player.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace redline {

class EventIconRotator : public rl::Component {
 public:
  static rl::Ref<rl::GameObject> ct;
  // `ct` when set, else the driving camera (null when neither is there).
  static rl::GameObject* Camera();

 protected:
  void Update() override;
};

}  // namespace redline
