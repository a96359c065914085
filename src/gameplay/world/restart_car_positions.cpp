#include "gameplay/world/restart_car_positions.h"

#include <nlohmann/json.hpp>

#include "platform/engine/templates.h"

namespace redline {

void RestartCarPositions::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  auto it = data.find("restartPositions");
  if (it == data.end()) return;
  if (!it->is_array()) return context.Error(*gameObject(), "restartPositions", "expected a list of object paths");
  restartPositions.clear();
  for (const auto& path : *it)
    if (rl::GameObject* o = context.ObjectAt(path, *gameObject(), "restartPositions")) restartPositions.emplace_back(o);
}

}  // namespace redline
