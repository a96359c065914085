#include "gameplay/world/locked_map_keeper.h"

#include "platform/ui/field_reader.h"

namespace redline {

void LockedMapKeeper::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  f.String("mapName", mapName);
}

}  // namespace redline
