/*
 * Holds one display name read from template data; it has no behaviour of its own.
 */
#include "gameplay/world/locked_map_keeper.h"

#include <nlohmann/json.hpp>
#include "platform/engine/templates.h"
#include "platform/engine/field_reader.h"

namespace redline {

void LockedMapKeeper::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader(data, context, *gameObject()).String("mapName", mapName);
}

}  // namespace redline
