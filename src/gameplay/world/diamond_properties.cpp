#include "gameplay/world/diamond_properties.h"

#include "core/the_manager.h"
#include "platform/engine/engine.h"
#include "platform/ui/field_reader.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

void DiamondProperties::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  f.String("diamondID", diamondID);
}

void DiamondProperties::Awake() {
  if (SaveData::GetInt(keys::DiamondCollected(TheManager::visit.currentPlayerName, diamondID)) == 1)
    engine().Destroy(gameObject());
}

}  // namespace redline
