/*
 * Removes a diamond on Awake if the save marks it as collected; Load must supply the ID first,
 * because the save key combines it with the current player's name.
 */
#include "gameplay/world/diamond_properties.h"

#include "core/the_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/field_reader.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

std::string DiamondProperties::Key() const {
  return keys::DiamondCollected(TheManager::visit.currentPlayerName, diamondID);
}

void DiamondProperties::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader(data, context, *gameObject()).String("diamondID", diamondID);
}

void DiamondProperties::Awake() {
  // Only a stored 1 counts as collected.
  if (SaveData::GetInt(Key()) == 1) engine().Destroy(gameObject());
}

}  // namespace redline
