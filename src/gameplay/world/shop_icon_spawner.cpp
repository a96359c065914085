/*
 * Reads an icon name from the template and, on creation, spawns the matching object; Load must
 * therefore come before Awake.
 */
#include "gameplay/world/shop_icon_spawner.h"

#include "platform/engine/templates.h"
#include "platform/engine/field_reader.h"

namespace redline {

void ShopIconSpawner::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader(data, context, *gameObject()).String("iconNameToSpawn", iconNameToSpawn);
}

void ShopIconSpawner::Awake() {
  // No name means no icon.
  if (iconNameToSpawn.empty()) return;
  rl::Instantiate("Misc/" + iconNameToSpawn, gameObject(), transform().position(), rl::IdentityQuat());
}

}  // namespace redline
