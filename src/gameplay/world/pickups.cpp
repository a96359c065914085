/*
 * Holds two kinds of pickup logic. Items and diamonds look up a per-player save key in Awake and
 * destroy themselves if it is set; PickupTrigger keeps no saved state and acts on contact with the
 * car.
 */
#include "gameplay/world/pickups.h"

#include "core/the_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/field_reader.h"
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
  // Only a stored 1 removes the item; any other value leaves it in place.
  if (SaveData::GetInt(Key()) == 1) engine().Destroy(gameObject());
}

std::string DiamondProperties::Key() const {
  return keys::DiamondCollected(TheManager::visit.currentPlayerName, diamondID);
}

void DiamondProperties::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader(data, context, *gameObject()).String("diamondID", diamondID);
}

void DiamondProperties::Awake() {
  // Key depends on diamondID and the current player name, so both must be set before Awake.
  if (SaveData::GetInt(Key()) == 1) engine().Destroy(gameObject());
}

void PickupTrigger::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader(data, context, *gameObject()).String("operation", operation);
}

void PickupTrigger::OnTriggerEnter(const rl::Contact& other) {
  rl::GameObject* car = TheManager::handles.carObject.get();
  if (!car || !other.other || !(other.other == car || other.other->IsDescendantOf(car))) return;
  // The pickup is hidden even when no operation is named.
  gameObject()->SetActive(false);
  if (!operation.empty()) engine().Invoke(operation);
}

}  // namespace redline
