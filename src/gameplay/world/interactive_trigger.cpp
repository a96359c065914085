/*
 * Maps entering and leaving to two operation names read from the template, and lets the engine run
 * the chosen one.
 */
#include "gameplay/world/interactive_trigger.h"

#include <nlohmann/json.hpp>
#include "platform/engine/engine.h"
#include "platform/engine/templates.h"
#include "platform/engine/field_reader.h"

namespace redline {

bool InteractiveTrigger::Fire(bool entering) {
  const std::string& name = entering ? voidEnterName : voidExitName;
  // An empty name is a valid setting for a trigger that acts in one direction only.
  if (name.empty()) return false;
  return engine().Invoke(name);  // logs unknown names
}

void InteractiveTrigger::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  f.String("voidEnterName", voidEnterName);
  f.String("voidExitName", voidExitName);
}

}  // namespace redline
