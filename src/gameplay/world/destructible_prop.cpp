#include "gameplay/world/destructible_prop.h"

#include "platform/ui/field_reader.h"

namespace redline {

void DestructibleProp::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  f.String("objectToInstantiate", objectToInstantiate);
  f.Int("bountyPower", bountyPower);
}

}  // namespace redline
