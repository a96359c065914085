/*
 * Resolves a course's object references from template data and stores them for other code to read.
 */
#include "gameplay/world/impossible_keeper.h"

#include <nlohmann/json.hpp>

#include "platform/engine/templates.h"
#include "platform/engine/field_reader.h"

namespace redline {

void ImpossibleKeeper::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  if (f.Has("finishTransform")) finishTransform = f.Object("finishTransform");
  std::vector<rl::GameObject*> objects;
  // The list is replaced as a whole, and only when the read succeeds.
  if (f.Objects("starTransforms", objects)) starTransforms.assign(objects.begin(), objects.end());
}

}  // namespace redline
