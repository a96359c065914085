// timer_object.h — TimerObject: the event countdown. Counts `time` down on the game clock and writes it
// into `label` every frame; at 0 it writes "00:00:00", calls "FailedEvent" on the components of `mc`
// (the scene controller's object) and switches its own object off.
#pragma once
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rl {
class Label;
}

namespace redline {

// Minutes, seconds and hundredths of `seconds`, each two digits and each cut down to the whole
// number below, joined by ":" (65.437 reads "01:05:43"); 0 and below read "00:00:00".
std::string FormatEventTimer(float seconds);

class TimerObject : public rl::Component {
 public:
  float time = 0;  // s left
  rl::Ref<rl::GameObject> mc;
  rl::Ref<rl::Label> label;

  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Update() override;
};

}  // namespace redline
