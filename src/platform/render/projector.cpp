// projector.cpp — the projected volume and template loading.
#include "platform/render/projector.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/templates.h"
#include "platform/render/asset_refs.h"
#include "platform/render/render_json.h"
#include "platform/render/render_registry.h"

namespace rl {

Projector::~Projector() { RenderRegistry::Get().Remove(this); }
void Projector::OnEnable() { RenderRegistry::Get().Add(this); }
void Projector::OnDisable() { RenderRegistry::Get().Remove(this); }

Mat4 Projector::ViewProjectionMatrix() const {
  const Mat4 world = glm::translate(Mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
  const Mat4 view = glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
  const float n = std::max(1e-4f, nearClipPlane);
  const float f = std::max(n + 1e-3f, farClipPlane);
  const float a = std::max(1e-3f, aspectRatio);
  const Mat4 proj = orthographic ? glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                                              orthographicSize, n, f)
                                 : glm::perspective(glm::radians(std::clamp(fieldOfView, 1.f, 179.f)), a, n, f);
  return proj * view;
}

Bounds Projector::worldBounds() const {
  const Mat4 inv = glm::inverse(ViewProjectionMatrix());
  Bounds b;
  for (int i = 0; i < 8; ++i) {
    const Vec4 corner = inv * Vec4((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1, 1);
    b.Encapsulate(Vec3(corner) / corner.w);
  }
  return b;
}

void Projector::Load(const nlohmann::json& data, TemplateContext& ctx) {
  const GameObject& owner = *gameObject();
  auto check = [&](bool ok, const char* field, const char* what) {
    if (!ok) ctx.Error(owner, field, what);
  };
  if (auto it = data.find("material"); it != data.end()) material = MaterialFromField(*it, ctx, owner, "material");
  check(ReadField(data, "orthographic", orthographic), "orthographic", "expected true or false");
  check(ReadField(data, "orthographicSize", orthographicSize), "orthographicSize", "expected metres");
  check(ReadField(data, "aspectRatio", aspectRatio), "aspectRatio", "expected a number");
  check(ReadField(data, "fieldOfView", fieldOfView), "fieldOfView", "expected degrees");
  check(ReadField(data, "nearClipPlane", nearClipPlane), "nearClipPlane", "expected metres");
  check(ReadField(data, "farClipPlane", farClipPlane), "farClipPlane", "expected metres");
  if (auto it = data.find("ignoreLayers"); it != data.end()) {
    if (it->is_number_integer()) {
      ignoreLayers = uint32_t(it->get<int64_t>());
    } else {
      ctx.Error(owner, "ignoreLayers", "expected a whole number (bit n skips layer n)");
    }
  }
}

}  // namespace rl
