// projector.cpp — the projected volume and template loading.
#include "platform/render/projector.h"

#include <algorithm>

#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/render/asset_refs.h"
#include "platform/render/render_registry.h"

namespace rl {

// Offers itself to the renderer through the registry while enabled, and turns its object's pose
// and lens settings into a clip-space matrix. The world bounds are derived from that same matrix,
// so the two always describe one volume.
Projector::~Projector() { RenderRegistry::Get().Remove(this); }
void Projector::OnEnable() { RenderRegistry::Get().Add(this); }
void Projector::OnDisable() { RenderRegistry::Get().Remove(this); }

Mat4 Projector::ViewProjectionMatrix() const {
  const Mat4 world = glm::translate(Mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
  // The object looks along +z but GL projections look along -z, hence the flip. The pose leaves
  // out the object's scale, so scaling it does not resize the volume.
  const Mat4 view = glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
  // Near stays above zero and far beyond near, so the depth range cannot collapse.
  const float n = std::max(1e-4f, nearClipPlane);
  const float f = std::max(n + 1e-3f, farClipPlane);
  const float a = std::max(1e-3f, aspectRatio);
  const Mat4 proj =
      orthographic ? glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize, n, f)
                   : glm::perspective(glm::radians(std::clamp(fieldOfView, 1.f, 179.f)), a, n, f);
  return proj * view;
}

Bounds Projector::worldBounds() const {
  const Mat4 inv = glm::inverse(ViewProjectionMatrix());
  Bounds b;
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the corner: 5 (binary 101) gives x 1, y -1, z 1.
    const Vec4 corner = inv * Vec4((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1, 1);
    // Under perspective w differs from 1, so the corner needs this division.
    b.Encapsulate(Vec3(corner) / corner.w);
  }
  return b;
}

void Projector::Load(const nlohmann::json& data, TemplateContext& ctx) {
  FieldReader r(data, ctx, *gameObject());
  // What a projector draws is its material: without one it is left out.
  material = MaterialField(r, "material", Need::Required);
  r.Bool("orthographic", orthographic);
  r.Float("orthographicSize", orthographicSize);
  r.Float("aspectRatio", aspectRatio);
  r.Float("fieldOfView", fieldOfView);
  r.Float("nearClipPlane", nearClipPlane);
  r.Float("farClipPlane", farClipPlane);
  r.Mask("ignoreLayers", ignoreLayers);
}

}  // namespace rl
