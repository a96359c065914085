/*
 * Turns the template's checkpoint list into object references, kept in the order read.
 */
#include "gameplay/events/checkpoint_keeper.h"

#include <nlohmann/json.hpp>

#include "platform/engine/field_reader.h"
#include "platform/engine/templates.h"

namespace redline {

void CheckPointKeeper::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  std::vector<rl::GameObject*> objects;
  // Replaces the whole list, but only when the read succeeds.
  if (f.Objects("checkpoints", objects)) checkpoints.assign(objects.begin(), objects.end());
}

}  // namespace redline
