/*
 * Loads the settings of trigger and scenery components from template data and answers the few
 * requests made of them. Load copies fields into the component, and other code later reads them or
 * calls Fire, Nearest or Burst. Nothing here runs per frame.
 */
#include "gameplay/world/world_data.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/templates.h"
#include "platform/ui/field_reader.h"

namespace redline {

bool InteractiveTrigger::Fire(bool entering) {
  const std::string& name = entering ? voidEnterName : voidExitName;
  if (name.empty()) return false;
  return engine().Invoke(name);  // logs unknown names
}

void InteractiveTrigger::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  f.String("voidEnterName", voidEnterName);
  f.String("voidExitName", voidExitName);
}

// Linear search over the live references; entries whose object has gone are skipped, so the result
// is also null when none is left.
rl::GameObject* RestartCarPositions::Nearest(const rl::Vec3& point) const {
  rl::GameObject* best = nullptr;
  float bestDistance = 1000000;
  for (const auto& ref : restartPositions) {
    rl::GameObject* p = ref.get();
    if (!p) continue;
    const float d = glm::distance(p->transform().position(), point);
    // Testing best first lets the first live position win even beyond the starting 1000000. The
    // strict comparison keeps the earlier entry on a tie: distances 12, 8, 8 give the second.
    if (!best || d < bestDistance) {
      best = p;
      bestDistance = d;
    }
  }
  return best;
}

// A missing key or a value that is not a list leaves the present positions alone; an empty list
// clears them.
void RestartCarPositions::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  auto it = data.find("restartPositions");
  if (it == data.end()) return;
  if (!it->is_array()) return context.Error(*gameObject(), "restartPositions", "expected a list of object paths");
  restartPositions.clear();
  for (const auto& v : *it)
    if (rl::GameObject* o = context.ObjectAt(v, *gameObject(), "restartPositions")) restartPositions.emplace_back(o);
}

rl::GameObject* DestructibleProp::Burst() {
  rl::GameObject* broken = nullptr;
  rl::Transform& t = gameObject()->transform();
  if (objectToInstantiate) {
    broken = rl::Instantiate(*objectToInstantiate, nullptr, t.position(), t.rotation());
    // Instantiate is given only position and rotation, so the scale is copied separately.
    if (broken) broken->transform().SetLocalScale(t.localScale());
  }
  engine().Destroy(gameObject());
  return broken;
}

void DestructibleProp::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  f.Int("bountyPower", bountyPower);
  std::string path;
  f.String("objectToInstantiate", path);
  // No path means no broken version and is not an error; a path that fails to load is reported
  // below.
  if (path.empty()) return;
  if (rl::Engine* e = rl::Engine::Current()) objectToInstantiate = e->resources().Load<rl::Template>(path);
  if (!objectToInstantiate) f.Error("objectToInstantiate", "missing template \"" + path + "\"");
}

void LockedMapKeeper::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader(data, context, *gameObject()).String("mapName", mapName);
}

void SpeedCameraKeeper::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader(data, context, *gameObject()).Float("requiredSpeed", requiredSpeed);
}

void ShopEnterKeeper::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  button = f.Object("button");
  title = f.Object("title");
  shopIcon = f.Object("shopIcon");
  descriptionLabel = f.Object("descriptionLabel");
}

}  // namespace redline
