// asset_refs.cpp — resolving asset fields of templates through the engine's resources.
#include "platform/render/asset_refs.h"

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/templates.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_builders.h"

namespace rl {

Resources* CurrentResources() {
  Engine* e = Engine::Current();
  return e ? &e->resources() : nullptr;
}

namespace {
template <class T>
std::shared_ptr<T> ByPath(const nlohmann::json& value, TemplateContext& ctx, const GameObject& owner,
                          std::string_view field, const char* what) {
  Resources* res = CurrentResources();
  const std::string path = value.get<std::string>();
  if (!res) {
    ctx.Error(owner, field, std::string("no engine is running to load ") + what + " \"" + path + "\"");
    return nullptr;
  }
  auto asset = res->Load<T>(path);
  if (!asset) ctx.Error(owner, field, std::string("missing ") + what + " \"" + path + "\"");
  return asset;
}
}  // namespace

std::shared_ptr<Material> MaterialFromField(const nlohmann::json& value, TemplateContext& ctx, const GameObject& owner,
                                            std::string_view field) {
  if (value.is_null()) return nullptr;
  if (value.is_string()) return ByPath<Material>(value, ctx, owner, field, "material");
  if (value.is_object()) {
    std::vector<std::string> errors;
    auto m = Material::FromJson(value, owner.name(), CurrentResources(), ctx.file(), &errors);
    for (auto& e : errors) ctx.Error(owner, field, e);
    return m;
  }
  ctx.Error(owner, field, "expected a material path or a material object");
  return nullptr;
}

std::shared_ptr<Mesh> MeshFromField(const nlohmann::json& value, TemplateContext& ctx, const GameObject& owner,
                                    std::string_view field) {
  if (value.is_null()) return nullptr;
  if (value.is_string()) return ByPath<Mesh>(value, ctx, owner, field, "mesh");
  std::string why;
  auto mesh = MeshFromJson(value, &why);
  if (!mesh) ctx.Error(owner, field, why);
  return mesh;
}

std::shared_ptr<Texture> TextureFromField(const nlohmann::json& value, TemplateContext& ctx, const GameObject& owner,
                                          std::string_view field) {
  if (value.is_null()) return nullptr;
  if (value.is_string()) return ByPath<Texture>(value, ctx, owner, field, "texture");
  ctx.Error(owner, field, "expected a texture path");
  return nullptr;
}

}  // namespace rl
