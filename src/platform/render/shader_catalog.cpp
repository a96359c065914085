// shader_catalog.cpp — shader names to kinds, blend modes and queues.
#include "platform/render/shader_catalog.h"

#include <utility>

namespace rl {

// Turns a shader name into a kind, from which separate functions derive blend mode, queue and
// lighting. The name search is exact and case-sensitive; a name that is not in the table gives Lit
// with `known` false, which is how a caller tells the fallback from a real "Lit". A kind added to
// the enum but to none of these functions draws as opaque and unlit.
ShaderKind ShaderKindFromName(std::string_view name, bool* known) {
  static constexpr std::pair<std::string_view, ShaderKind> kNames[] = {
      {"Lit", ShaderKind::Lit},
      {"Standard", ShaderKind::Lit},
      {"Diffuse", ShaderKind::Lit},
      {"CarPaint", ShaderKind::CarPaint},
      {"Glass", ShaderKind::Glass},
      {"Transparent", ShaderKind::Glass},
      {"Unlit", ShaderKind::Unlit},
      {"Emissive", ShaderKind::Emissive},
      {"BrakeLight", ShaderKind::Emissive},
      {"Particle", ShaderKind::Particle},
      {"ParticleAdditive", ShaderKind::ParticleAdditive},
      {"Projector", ShaderKind::Projector},
      {"ProjectorAdditive", ShaderKind::ProjectorAdditive},
      {"Glow", ShaderKind::ProjectorAdditive},
      {"Flare", ShaderKind::Flare},
  };
  for (auto& [n, k] : kNames)
    if (n == name) {
      if (known) *known = true;
      return k;
    }
  if (known) *known = false;
  return ShaderKind::Lit;
}

BlendMode BlendModeOf(ShaderKind kind) {
  switch (kind) {
    case ShaderKind::Glass:
    case ShaderKind::Particle:
    case ShaderKind::Projector: return BlendMode::Alpha;
    case ShaderKind::ParticleAdditive:
    case ShaderKind::ProjectorAdditive:
    case ShaderKind::Flare: return BlendMode::Additive;
    default: return BlendMode::Opaque;
  }
}

// StaticBatcher merges only kinds that come out as Opaque here, so moving a kind to another queue
// also changes which renderers are merged.
RenderQueue RenderQueueOf(ShaderKind kind) {
  switch (kind) {
    case ShaderKind::Projector:
    case ShaderKind::ProjectorAdditive: return RenderQueue::Decal;
    case ShaderKind::Glass:
    case ShaderKind::Particle:
    case ShaderKind::ParticleAdditive: return RenderQueue::Transparent;
    case ShaderKind::Flare: return RenderQueue::Overlay;
    default: return RenderQueue::Opaque;
  }
}

// Glass is lit although it blends, so lighting cannot be worked out from the blend mode.
bool IsLitKind(ShaderKind kind) {
  return kind == ShaderKind::Lit || kind == ShaderKind::CarPaint || kind == ShaderKind::Glass;
}

}  // namespace rl
