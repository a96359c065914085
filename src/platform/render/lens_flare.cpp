// lens_flare.cpp — lens flare registration and template loading.
#include "platform/render/lens_flare.h"

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/templates.h"
#include "platform/render/asset_refs.h"
#include "platform/render/render_json.h"
#include "platform/render/render_registry.h"

namespace rl {

LensFlare::~LensFlare() { RenderRegistry::Get().Remove(this); }
void LensFlare::OnEnable() { RenderRegistry::Get().Add(this); }
void LensFlare::OnDisable() { RenderRegistry::Get().Remove(this); }

void LensFlare::Load(const nlohmann::json& data, TemplateContext& ctx) {
  const GameObject& owner = *gameObject();
  if (!ReadField(data, "brightness", brightness)) ctx.Error(owner, "brightness", "expected a number");
  if (!ReadField(data, "color", color)) ctx.Error(owner, "color", "expected [r, g, b] or [r, g, b, a]");
  if (auto it = data.find("texture"); it != data.end()) texture = TextureFromField(*it, ctx, owner, "texture");
}

}  // namespace rl
