#include "gameplay/world/restart_car_positions.h"

#include <nlohmann/json.hpp>
#include "platform/engine/templates.h"

namespace redline {

rl::GameObject* RestartCarPositions::Nearest(const rl::Vec3& point) const {
  rl::GameObject* best = nullptr;
  float bestDistance = 1000000;
  for (const auto& ref : restartPositions) {
    rl::GameObject* p = ref.get();
    if (!p) continue;
    const float d = glm::distance(p->transform().position(), point);
    if (!best || d < bestDistance) {
      best = p;
      bestDistance = d;
    }
  }
  return best;
}

void RestartCarPositions::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  auto it = data.find("restartPositions");
  if (it == data.end()) return;
  if (!it->is_array()) return context.Error(*gameObject(), "restartPositions", "expected a list of object paths");
  restartPositions.clear();
  for (const auto& v : *it)
    if (rl::GameObject* o = context.ObjectAt(v, *gameObject(), "restartPositions")) restartPositions.emplace_back(o);
}

}  // namespace redline
