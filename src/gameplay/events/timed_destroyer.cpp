/*
 * Adds up game time each frame and destroys its own object once the sum reaches the loaded limit;
 * a limit of 0 ends it on the first update.
 */
#include "gameplay/events/timed_destroyer.h"

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/engine/templates.h"

namespace redline {

void TimedDestroyer::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader(data, context, *gameObject()).Float("time", time, 0, 3600);
}

void TimedDestroyer::Update() {
  age_ += engine().time().deltaTime;
  if (age_ >= time) engine().Destroy(gameObject());
}

}  // namespace redline
