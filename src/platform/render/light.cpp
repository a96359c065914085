// light.cpp — light registration and template loading.
#include "platform/render/light.h"

#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/render/render_registry.h"

namespace rl {

Light::~Light() { RenderRegistry::Get().Remove(this); }
void Light::OnEnable() { RenderRegistry::Get().Add(this); }
void Light::OnDisable() { RenderRegistry::Get().Remove(this); }

Vec3 Light::direction() const { return transform().forward(); }

void Light::Load(const nlohmann::json& data, TemplateContext& ctx) {
  FieldReader r(data, ctx, *gameObject());
  // A light says what kind it is; the rest has defaults.
  r.Choice("lightType", type,
           {{"directional", LightType::Directional}, {"point", LightType::Point}, {"spot", LightType::Spot}},
           Need::Required);
  r.Color("color", color);
  r.Float("intensity", intensity);
  r.Float("range", range);
  r.Float("spotAngle", spotAngle);
  r.Bool("shadows", shadows);
}

}  // namespace rl
