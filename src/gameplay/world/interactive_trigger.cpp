#include "gameplay/world/interactive_trigger.h"

#include "platform/ui/field_reader.h"

namespace redline {

void InteractiveTrigger::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  f.String("voidEnterName", voidEnterName);
  f.String("voidExitName", voidExitName);
}

}  // namespace redline
