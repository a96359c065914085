// timed_destroyer.h — TimedDestroyer: an effect object that destroys itself `time` seconds (game time)
// after it is created.
#pragma once
#include "platform/engine/component.h"

namespace redline {

class TimedDestroyer : public rl::Component {
 public:
  float time = 1;  // s
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Update() override;

 private:
  float age_ = 0;
};

}  // namespace redline
