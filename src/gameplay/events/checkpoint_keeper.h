// checkpoint_keeper.h — CheckPointKeeper: on every course template, the course's checkpoints in driving order
// ("checkpoints": paths of objects from the template's root).
#pragma once
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace redline {

class CheckPointKeeper : public rl::Component {
 public:
  std::vector<rl::Ref<rl::GameObject>> checkpoints;

  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

}  // namespace redline
