// image_effects.cpp — the blur and ambient-occlusion components: lookup and template loading.
#include "platform/render/image_effects.h"

#include <algorithm>

#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"

namespace rl {

// Decides which effect, if any, acts on a camera, and reads effect settings from template data.
// Both lookups search the camera's own object and give null unless the component is active and its
// settings are above zero, so a caller needs only a null test. Loading reports out-of-range
// numbers and then clamps them.
const BlurEffect* BlurEffect::On(const Camera& camera) {
  const GameObject* o = camera.gameObject();
  const BlurEffect* b = o ? o->GetComponent<BlurEffect>() : nullptr;
  return b && b->isActiveAndEnabled() && b->blurSize > 0 ? b : nullptr;
}

void BlurEffect::Load(const nlohmann::json& data, TemplateContext& ctx) {
  FieldReader r(data, ctx, *gameObject());
  // Out of range is reported and clamped; not a number keeps the default.
  if (r.Float("blurSize", blurSize) && blurSize < 0) {
    r.Error("blurSize", "expected a number of 0 or more");
    blurSize = 0;
  }
  // Range-checked in a local copy, so the field only receives the clamped result: 9 is reported
  // and stored as 4, 0 as 1.
  int n = iterations;
  if (r.Int("iterations", n) && (n < 1 || n > 4)) {
    r.Error("iterations", "expected a whole number from 1 to 4");
    n = std::clamp(n, 1, 4);
  }
  iterations = n;
}

const AmbientOcclusion* AmbientOcclusion::On(const Camera& camera) {
  const GameObject* o = camera.gameObject();
  const AmbientOcclusion* a = o ? o->GetComponent<AmbientOcclusion>() : nullptr;
  return a && a->isActiveAndEnabled() && a->intensity > 0 && a->radius > 0 ? a : nullptr;
}

void AmbientOcclusion::Load(const nlohmann::json& data, TemplateContext& ctx) {
  FieldReader r(data, ctx, *gameObject());
  if (r.Float("intensity", intensity) && (intensity < 0 || intensity > 2)) {
    r.Error("intensity", "expected a number from 0 to 2");
    intensity = std::clamp(intensity, 0.f, 2.f);
  }
  // Zero is refused here, though intensity accepts it: a radius of -2 or 0 becomes 0.01, which
  // still passes the test in On.
  if (r.Float("radius", radius) && radius <= 0) {
    r.Error("radius", "expected a number of metres above 0");
    radius = 0.01f;
  }
}

}  // namespace rl
