// cursor_properties.h — CursorProperties: what one cursor of the full map screen shows of its
// event: the event's record, its name, the kind's icon, its level as heat bars (one per level
// the event has, lit up to the level on offer) and the full glow when the last level is on offer.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rl {
class Sprite;
}

namespace redline {

class EventProperties;

class CursorProperties : public rl::Component {
 public:
  rl::Ref<EventProperties> eventProperties;
  std::string cursorEventName;  // "TIME TRIAL 3": the kind's title and the event's number
  rl::Ref<rl::Sprite> cursorIcon;
  std::vector<rl::Ref<rl::Sprite>> heatBars;
  rl::Ref<rl::GameObject> fullHeatGlow;

  // Lights `lit` of the heat bars (the rest dimmed) and the glow when all of them are lit.
  void ShowHeat(int lit);
};

}  // namespace redline
