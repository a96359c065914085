#include "gameplay/world/impossible_keeper.h"

#include <nlohmann/json.hpp>

#include "platform/engine/templates.h"
#include "platform/ui/field_reader.h"

namespace redline {

void ImpossibleKeeper::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  if (f.Has("finishTransform")) finishTransform = f.Object("finishTransform");
  auto it = data.find("starTransforms");
  if (it == data.end()) return;
  if (!it->is_array()) return f.Error("starTransforms", "expected a list of object paths");
  starTransforms.clear();
  for (const auto& v : *it)
    if (rl::GameObject* o = context.ObjectAt(v, *gameObject(), "starTransforms")) starTransforms.emplace_back(o);
}

}  // namespace redline
