// lens_flare.cpp — lens flare registration and template loading.
#include "platform/render/lens_flare.h"

#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/render/asset_refs.h"
#include "platform/render/render_registry.h"

namespace rl {

// Adds the flare to the render registry when enabled and takes it out when disabled. The
// destructor removes it too, so Remove has to tolerate a flare that is no longer listed.
LensFlare::~LensFlare() { RenderRegistry::Get().Remove(this); }
void LensFlare::OnEnable() { RenderRegistry::Get().Add(this); }
void LensFlare::OnDisable() { RenderRegistry::Get().Remove(this); }

void LensFlare::Load(const nlohmann::json& data, TemplateContext& ctx) {
  FieldReader r(data, ctx, *gameObject());
  r.Float("brightness", brightness);
  r.Color("color", color);
  // Without the key, the texture already held stays.
  if (r.Has("texture")) texture = TextureField(r, "texture", Need::Optional);
}

}  // namespace rl
