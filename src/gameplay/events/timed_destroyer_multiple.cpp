/*
 * Removes at most one child per update, and the object itself once a full wait finds no live
 * child.
 */
#include "gameplay/events/timed_destroyer_multiple.h"

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/engine/templates.h"

namespace redline {

void TimedDestroyerMultiple::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  f.Float("time", time, 0, 3600);
  f.Int("i", i, 0, 100000);
}

void TimedDestroyerMultiple::Update() {
  wait_ += engine().time().deltaTime;
  if (wait_ < time) return;
  // Keeps the excess: a wait of 1.3 against 1 carries 0.3 into the next piece, so the pace does
  // not drift.
  wait_ -= time;
  rl::GameObject* self = gameObject();
  for (auto& child : self->children())
    if (!child->destroyed()) {
      engine().Destroy(child.get());
      ++i;
      return;
    }
  engine().Destroy(self);
}

}  // namespace redline
