// timed_destroyer_multiple.h — TimedDestroyerMultiple: an effect of several pieces that goes piece by
// piece: every `time` seconds (game time) it destroys its first remaining child and counts the pieces
// gone in `i`; once no child is left it destroys its own object.
#pragma once
#include <cstdint>

#include "platform/engine/component.h"

namespace redline {

class TimedDestroyerMultiple : public rl::Component {
 public:
  float time = 1;  // s between pieces
  int32_t i = 0;   // pieces destroyed so far
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Update() override;

 private:
  float wait_ = 0;
};

}  // namespace redline
