// item_properties.h — ItemProperties: (tag "item") a collectible item; gone for good once collected
#pragma once
#include <string>
#include "platform/engine/component.h"

namespace redline {

class ItemProperties : public rl::Component {
 public:
  std::string itemType, itemID;
  // The stored key of this item: player prefix + type + id.
  std::string Key() const;
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Awake() override;
};

}  // namespace redline
