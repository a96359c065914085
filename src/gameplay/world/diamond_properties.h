// diamond_properties.h — a diamond of the map. Once picked up (its key is 1) it never comes
// back: it removes itself when the map is built.
#pragma once
#include <string>

#include "platform/engine/component.h"

namespace redline {

class DiamondProperties : public rl::Component {
 public:
  std::string diamondID;

  // Fields: diamondID.
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Awake() override;
};

}  // namespace redline
