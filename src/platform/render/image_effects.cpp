// image_effects.cpp — the blur and ambient-occlusion components: lookup and template loading.
#include "platform/render/image_effects.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/templates.h"
#include "platform/render/camera.h"
#include "platform/render/render_json.h"

namespace rl {

const BlurEffect* BlurEffect::On(const Camera& camera) {
  const GameObject* o = camera.gameObject();
  const BlurEffect* b = o ? o->GetComponent<BlurEffect>() : nullptr;
  return b && b->isActiveAndEnabled() && b->blurSize > 0 ? b : nullptr;
}

void BlurEffect::Load(const nlohmann::json& data, TemplateContext& ctx) {
  const GameObject& owner = *gameObject();
  if (!ReadField(data, "blurSize", blurSize) || blurSize < 0) {
    ctx.Error(owner, "blurSize", "expected a number of 0 or more");
    blurSize = std::max(blurSize, 0.f);
  }
  if (!ReadField(data, "iterations", iterations) || iterations < 1 || iterations > 4) {
    ctx.Error(owner, "iterations", "expected a whole number from 1 to 4");
    iterations = std::clamp(iterations, 1, 4);
  }
}

const AmbientOcclusion* AmbientOcclusion::On(const Camera& camera) {
  const GameObject* o = camera.gameObject();
  const AmbientOcclusion* a = o ? o->GetComponent<AmbientOcclusion>() : nullptr;
  return a && a->isActiveAndEnabled() && a->intensity > 0 && a->radius > 0 ? a : nullptr;
}

void AmbientOcclusion::Load(const nlohmann::json& data, TemplateContext& ctx) {
  const GameObject& owner = *gameObject();
  if (!ReadField(data, "intensity", intensity) || intensity < 0 || intensity > 2) {
    ctx.Error(owner, "intensity", "expected a number from 0 to 2");
    intensity = std::clamp(intensity, 0.f, 2.f);
  }
  if (!ReadField(data, "radius", radius) || radius <= 0) {
    ctx.Error(owner, "radius", "expected a number of metres above 0");
    radius = std::max(radius, 0.01f);
  }
}

}  // namespace rl
