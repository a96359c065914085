// camera.cpp — camera matrices, lookup and template loading.
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/render/render_registry.h"

namespace rl {

// The registry holds raw pointers, so the camera is taken out here as well as in OnDisable. Remove
// can therefore run for a camera that is no longer listed.
Camera::~Camera() { RenderRegistry::Get().Remove(this); }
void Camera::OnEnable() { RenderRegistry::Get().Add(this); }
void Camera::OnDisable() { RenderRegistry::Get().Remove(this); }

// Goes by registry order and ignores depth, so with two tagged cameras the one listed first wins.
Camera* Camera::main() {
  for (Camera* c : RenderRegistry::Get().cameras())
    if (c->gameObject() && c->gameObject()->tag() == "MainCamera") return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out = RenderRegistry::Get().cameras();
  // Sorts a copy, leaving the registry's order alone. The sort must be stable to keep cameras of
  // equal depth in the order they became live.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

float Camera::AspectFor(int width, int height) const {
  if (aspect > 0) return aspect;
  // Uses the viewport's share of the target: 1920 x 1080 with a rect 0.5 wide and 1 high gives 960
  // / 1080, about 0.89. The floor of one pixel avoids dividing by zero.
  const float w = std::max(1.f, width * rect.z), h = std::max(1.f, height * rect.w);
  return w / h;
}

Mat4 Camera::ViewMatrix() const {
  // The engine's frame looks along +z; OpenGL's eye space looks along -z, so flip z.
  const Mat4 world = glm::translate(Mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
  // The object's scale is left out, so scaling it does not distort the view. A point 5 m ahead has
  // z = 5 before the flip and -5 after it. The flip mirrors space, so triangle winding reverses in
  // eye space.
  return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix(float a) const {
  // Keeps the projection finite for odd settings: near 0 becomes 0.0001, and near 0.3 with far 0.1
  // gives a far plane of 0.301.
  const float n = std::max(1e-4f, nearClipPlane);
  const float f = std::max(n + 1e-3f, farClipPlane);
  if (orthographic) {
    // Half the height, so size 5 at aspect 2 shows 20 m by 10 m.
    const float h = orthographicSize;
    return glm::ortho(-h * a, h * a, -h, h, n, f);
  }
  return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.f, 179.f)), a, n, f);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world, float a) const {
  const Vec4 eye = ViewMatrix() * Vec4(world, 1);
  const Vec4 clip = ProjectionMatrix(a) * eye;
  const float w = std::abs(clip.w) > 1e-9f ? clip.w : 1e-9f;
  // Behind a perspective camera w is negative and x and y come out mirrored, so check that z is
  // positive before using them.
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z};
}

// Dereferences gameObject(), so the camera must be attached to its object first. sunShadows is not
// read from templates.
void Camera::Load(const nlohmann::json& data, TemplateContext& ctx) {
  FieldReader r(data, ctx, *gameObject());
  r.Float("fieldOfView", fieldOfView);
  r.Float("nearClipPlane", nearClipPlane);
  r.Float("farClipPlane", farClipPlane);
  r.Bool("orthographic", orthographic);
  r.Float("orthographicSize", orthographicSize);
  r.Color("backgroundColor", backgroundColor);
  r.Float("depth", depth);
  r.Float("aspect", aspect);
  r.Value(
      "rect", rect, [](const nlohmann::json& v, Vec4& out) { return field_value::Parse(v, out); },
      "[x, y, width, height]");
  r.Mask("cullingMask", cullingMask);
  r.Choice("clearFlags", clearFlags,
           {{"skybox", CameraClear::Skybox},
            {"color", CameraClear::SolidColor},
            {"depth", CameraClear::DepthOnly},
            {"nothing", CameraClear::Nothing}});
  // A render texture of its own, in pixels (up to 8192 a side, as GPUs allow).
  auto parseSize = [](const nlohmann::json& v, std::pair<int, int>& out) {
    int w, h;
    // The array and size tests come first because indexing a const JSON array past its end is
    // undefined.
    if (!v.is_array() || v.size() != 2 || !field_value::Parse(v[0], w) || !field_value::Parse(v[1], h)) return false;
    if (w < 1 || h < 1 || w > 8192 || h > 8192) return false;
    out = {w, h};
    return true;
  };
  std::pair<int, int> size;
  if (r.Value("targetTexture", size, parseSize, "[width, height] in pixels, each 1 to 8192"))
    targetTexture = std::make_shared<RenderTexture>(size.first, size.second);
}

}  // namespace rl
