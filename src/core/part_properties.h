// part_properties.h — the id and price of a part template (rims).
#pragma once
#include <string>

#include "platform/engine/component.h"

namespace redline {

class PartProperties : public rl::Component {
 public:
  std::string id;
  int price = 0;
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

}  // namespace redline
