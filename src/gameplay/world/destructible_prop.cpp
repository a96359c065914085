/*
 * Swaps a prop for its broken version: Load resolves the template in advance, and Burst
 * instantiates it before destroying the prop.
 */
#include "gameplay/world/destructible_prop.h"

#include <nlohmann/json.hpp>
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/engine/templates.h"
#include "platform/engine/field_reader.h"

namespace redline {

rl::GameObject* DestructibleProp::Burst() {
  rl::GameObject* broken = nullptr;
  rl::Transform& t = gameObject()->transform();
  if (objectToInstantiate) {
    broken = rl::Instantiate(*objectToInstantiate, nullptr, t.position(), t.rotation());
    // Instantiate takes only position and rotation, so the scale is copied separately.
    if (broken) broken->transform().SetLocalScale(t.localScale());
  }
  // The prop is destroyed even when nothing replaces it.
  engine().Destroy(gameObject());
  return broken;
}

void DestructibleProp::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  f.Int("bountyPower", bountyPower);
  std::string path;
  f.String("objectToInstantiate", path);
  // An empty path is accepted without an error; only a named template that fails to load is
  // reported.
  if (path.empty()) return;
  if (rl::Engine* e = rl::Engine::Current()) objectToInstantiate = e->resources().Load<rl::Template>(path);
  if (!objectToInstantiate) f.Error("objectToInstantiate", "missing template \"" + path + "\"");
}

}  // namespace redline
