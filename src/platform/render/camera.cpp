// camera.cpp — camera matrices, lookup and template loading.
#include "platform/render/camera.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/templates.h"
#include "platform/render/render_json.h"
#include "platform/render/render_registry.h"

namespace rl {

Camera::~Camera() { RenderRegistry::Get().Remove(this); }
void Camera::OnEnable() { RenderRegistry::Get().Add(this); }
void Camera::OnDisable() { RenderRegistry::Get().Remove(this); }

Camera* Camera::main() {
  for (Camera* c : RenderRegistry::Get().cameras())
    if (c->gameObject() && c->gameObject()->tag() == "MainCamera") return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out = RenderRegistry::Get().cameras();
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

float Camera::AspectFor(int width, int height) const {
  if (aspect > 0) return aspect;
  const float w = std::max(1.f, width * rect.z), h = std::max(1.f, height * rect.w);
  return w / h;
}

Mat4 Camera::ViewMatrix() const {
  // The engine's frame looks along +z; OpenGL's eye space looks along -z, so flip z.
  const Mat4 world = glm::translate(Mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix(float a) const {
  const float n = std::max(1e-4f, nearClipPlane);
  const float f = std::max(n + 1e-3f, farClipPlane);
  if (orthographic) {
    const float h = orthographicSize;
    return glm::ortho(-h * a, h * a, -h, h, n, f);
  }
  return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.f, 179.f)), a, n, f);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world, float a) const {
  const Vec4 eye = ViewMatrix() * Vec4(world, 1);
  const Vec4 clip = ProjectionMatrix(a) * eye;
  const float w = std::abs(clip.w) > 1e-9f ? clip.w : 1e-9f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z};
}

void Camera::Load(const nlohmann::json& data, TemplateContext& ctx) {
  const GameObject& owner = *gameObject();
  auto check = [&](bool ok, const char* field, const char* what) {
    if (!ok) ctx.Error(owner, field, what);
  };
  check(ReadField(data, "fieldOfView", fieldOfView), "fieldOfView", "expected degrees");
  check(ReadField(data, "nearClipPlane", nearClipPlane), "nearClipPlane", "expected metres");
  check(ReadField(data, "farClipPlane", farClipPlane), "farClipPlane", "expected metres");
  check(ReadField(data, "orthographic", orthographic), "orthographic", "expected true or false");
  check(ReadField(data, "orthographicSize", orthographicSize), "orthographicSize", "expected metres");
  check(ReadField(data, "backgroundColor", backgroundColor), "backgroundColor", "expected [r, g, b, a]");
  check(ReadField(data, "depth", depth), "depth", "expected a number");
  check(ReadField(data, "aspect", aspect), "aspect", "expected a number");
  if (auto it = data.find("rect"); it != data.end()) {
    if (it->is_array() && it->size() == 4 && (*it)[0].is_number() && (*it)[1].is_number() && (*it)[2].is_number() &&
        (*it)[3].is_number()) {
      rect = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
    } else {
      ctx.Error(owner, "rect", "expected [x, y, width, height]");
    }
  }
  if (auto it = data.find("cullingMask"); it != data.end()) {
    if (it->is_number_integer()) {
      cullingMask = uint32_t(it->get<int64_t>());
    } else {
      ctx.Error(owner, "cullingMask", "expected a whole number (bit n shows layer n)");
    }
  }
  if (auto it = data.find("clearFlags"); it != data.end()) {
    const std::string s = it->is_string() ? it->get<std::string>() : std::string();
    if (s == "skybox") clearFlags = CameraClear::Skybox;
    else if (s == "color") clearFlags = CameraClear::SolidColor;
    else if (s == "depth") clearFlags = CameraClear::DepthOnly;
    else if (s == "nothing") clearFlags = CameraClear::Nothing;
    else ctx.Error(owner, "clearFlags", "expected \"skybox\", \"color\", \"depth\" or \"nothing\"");
  }
  if (auto it = data.find("targetTexture"); it != data.end()) {
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number_integer() && (*it)[1].is_number_integer()) {
      targetTexture = std::make_shared<RenderTexture>((*it)[0].get<int>(), (*it)[1].get<int>());
    } else {
      ctx.Error(owner, "targetTexture", "expected [width, height] in pixels");
    }
  }
}

}  // namespace rl
