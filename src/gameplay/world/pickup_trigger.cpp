/*
 * Reacts to the player's car alone: hides the pickup, then runs the operation named in the
 * template.
 */
#include "gameplay/world/pickup_trigger.h"

#include "core/the_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/field_reader.h"

namespace redline {

void PickupTrigger::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader(data, context, *gameObject()).String("operation", operation);
}

void PickupTrigger::OnTriggerEnter(const rl::Contact& other) {
  rl::GameObject* car = TheManager::handles.carObject.get();
  // The contact may report a child of the car, such as a part with its own collider, so
  // descendants count too.
  if (!car || !other.other || !(other.other == car || other.other->IsDescendantOf(car))) return;
  gameObject()->SetActive(false);
  if (!operation.empty()) engine().Invoke(operation);
}

}  // namespace redline
