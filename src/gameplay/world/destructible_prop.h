// destructible_prop.h — a prop that bursts into its broken version when the car drives into it.
#pragma once
#include <string>

#include "platform/engine/component.h"

namespace redline {

class DestructibleProp : public rl::Component {
 public:
  std::string objectToInstantiate;  // template path of the broken version
  int bountyPower = 0;              // kept for the map data; scores nothing

  // Fields: objectToInstantiate, bountyPower.
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

}  // namespace redline
