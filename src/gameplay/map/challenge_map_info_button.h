// challenge_map_info_button.h — the info button of an event's cursor on the full map: a click
// opens the shared popup (TheManager's mapChallengeInfoParent) at the cursor, with the event's
// name and cash.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace redline {

class CursorProperties;

class ChallengeMapInfoButton : public rl::Component {
 public:
  rl::Ref<CursorProperties> cursor;

  // Moves the popup to the cursor's local position, sets its first child to scale 0.1, shows
  // it, replays that child's alpha and scale tweens and fills the bet and name labels.
  void OnClick();
};

}  // namespace redline
