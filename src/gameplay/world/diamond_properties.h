// diamond_properties.h — DiamondProperties: (tag "diamond") a collectible diamond; gone for good once collected
#pragma once
#include <string>
#include "platform/engine/component.h"

namespace redline {

class DiamondProperties : public rl::Component {
 public:
  std::string diamondID;
  // The stored key: player prefix + "DiamondCollected" + id.
  std::string Key() const;
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Awake() override;
};

}  // namespace redline
