/*
 * Builds a save key from the current player and the item's type and id, and removes the item on
 * creation if that key is already set.
 */
#include "gameplay/world/item_properties.h"

#include "core/the_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/field_reader.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

std::string ItemProperties::Key() const {
  return keys::Collectible(TheManager::visit.currentPlayerName, itemType, itemID);
}

void ItemProperties::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  f.String("itemType", itemType);
  f.String("itemID", itemID);
}

void ItemProperties::Awake() {
  // Load must have run by now, because the key is built from its fields.
  if (SaveData::GetInt(Key()) == 1) engine().Destroy(gameObject());
}

}  // namespace redline
