// impossible_keeper.h — ImpossibleKeeper: the references of a course (its finish and its stars);
// it does nothing itself.
#pragma once
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace redline {

class ImpossibleKeeper : public rl::Component {
 public:
  rl::Ref<rl::GameObject> finishTransform;
  std::vector<rl::Ref<rl::GameObject>> starTransforms;
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

}  // namespace redline
