// light.cpp — light registration and template loading.
#include "platform/render/light.h"

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/templates.h"
#include "platform/render/render_json.h"
#include "platform/render/render_registry.h"

namespace rl {

Light::~Light() { RenderRegistry::Get().Remove(this); }
void Light::OnEnable() { RenderRegistry::Get().Add(this); }
void Light::OnDisable() { RenderRegistry::Get().Remove(this); }

Vec3 Light::direction() const { return transform().forward(); }

void Light::Load(const nlohmann::json& data, TemplateContext& ctx) {
  const GameObject& owner = *gameObject();
  if (auto it = data.find("lightType"); it != data.end()) {
    const std::string s = it->is_string() ? it->get<std::string>() : std::string();
    if (s == "directional") type = LightType::Directional;
    else if (s == "point") type = LightType::Point;
    else if (s == "spot") type = LightType::Spot;
    else ctx.Error(owner, "lightType", "expected \"directional\", \"point\" or \"spot\"");
  }
  if (!ReadField(data, "color", color)) ctx.Error(owner, "color", "expected [r, g, b] or [r, g, b, a]");
  if (!ReadField(data, "intensity", intensity)) ctx.Error(owner, "intensity", "expected a number");
  if (!ReadField(data, "range", range)) ctx.Error(owner, "range", "expected metres");
  if (!ReadField(data, "spotAngle", spotAngle)) ctx.Error(owner, "spotAngle", "expected degrees");
  if (!ReadField(data, "shadows", shadows)) ctx.Error(owner, "shadows", "expected true or false");
}

}  // namespace rl
