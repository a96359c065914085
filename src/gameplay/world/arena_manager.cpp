/*
 * Awake resets the clock and creates the player's car at the object Load resolved.
 */
#include "gameplay/world/arena_manager.h"

#include "core/the_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/field_reader.h"

namespace redline {

void ArenaManager::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  carPosition = rl::FieldReader(data, context, *gameObject()).Object("carPosition");
}

void ArenaManager::Awake() {
  // Keeps a time scale changed earlier from carrying over into this scene.
  engine().time().timeScale = 1;
  TheManager::CreateCarForGamePlay(carPosition.get());
}

}  // namespace redline
