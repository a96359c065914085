/*
 * Keeps a list of restart points from the template and searches it in full for the one closest to
 * a given point.
 */
#include "gameplay/world/restart_car_positions.h"

#include <nlohmann/json.hpp>
#include "platform/engine/field_reader.h"
#include "platform/engine/templates.h"

namespace redline {

rl::GameObject* RestartCarPositions::Nearest(const rl::Vec3& point) const {
  rl::GameObject* best = nullptr;
  float bestDistance = 1000000;
  for (const auto& ref : restartPositions) {
    rl::GameObject* p = ref.get();
    // References to objects that no longer exist are skipped, so the result can be null even for a
    // filled list.
    if (!p) continue;
    const float d = glm::distance(p->transform().position(), point);
    // The test on best accepts the first live entry at whatever distance.
    if (!best || d < bestDistance) {
      best = p;
      bestDistance = d;
    }
  }
  return best;
}

void RestartCarPositions::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  std::vector<rl::GameObject*> objects;
  if (f.Objects("restartPositions", objects)) restartPositions.assign(objects.begin(), objects.end());
}

}  // namespace redline
