// part_properties.h — the id, price and shown name of a part template (rims, tyres and body parts).
#pragma once
#include <string>

#include "platform/engine/component.h"

namespace redline {

class PartProperties : public rl::Component {
 public:
  std::string id;
  std::string title;  // what the chooser calls it ("DUCK TAIL"); empty for wheels
  int price = 0;
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

}  // namespace redline
