// event_icon_keeper.h — EventIconKeeper: on an event icon, its three labels. When the icon is created it
// reads the EventProperties of the icon's parent: a speed camera shows "SPEED CAMERA", its required speed
// in the player's unit and its cash; a Jump-X ramp "JUMP-X", its required metres and its cash. Other
// kinds keep the texts of the icon's template, except a cash label the template leaves empty, which
// shows the record's cash reward (a marker's reward differs by level, its icon does not).
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rl {
class Label;
}

namespace redline {

class EventIconKeeper : public rl::Component {
 public:
  rl::Ref<rl::Label> eventNameLabel, eventPurposeLabel, eventCashLabel;

  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Awake() override;
};

}  // namespace redline
