#include "core/part_properties.h"

#include <nlohmann/json.hpp>

namespace redline {

void PartProperties::Load(const nlohmann::json& d, rl::TemplateContext&) {
  id = d.value("id", id);
  price = d.value("price", price);
}

}  // namespace redline
