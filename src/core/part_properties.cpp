#include "core/part_properties.h"

#include "platform/engine/field_reader.h"

namespace redline {

void PartProperties::Load(const nlohmann::json& d, rl::TemplateContext& ctx) {
  rl::FieldReader r(d, ctx, *gameObject());
  r.String("id", id, rl::Need::Required);  // the part is bought and saved by its id
  r.String("title", title);
  r.Int("price", price);
}

}  // namespace redline
