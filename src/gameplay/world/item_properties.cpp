#include "gameplay/world/item_properties.h"

#include "core/the_manager.h"
#include "platform/engine/engine.h"
#include "platform/ui/field_reader.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

void ItemProperties::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  f.String("itemType", itemType);
  f.String("itemID", itemID);
}

void ItemProperties::Awake() {
  if (SaveData::GetInt(keys::Collectible(TheManager::visit.currentPlayerName, itemType, itemID)) == 1)
    engine().Destroy(gameObject());
}

}  // namespace redline
