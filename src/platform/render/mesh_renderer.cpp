// mesh_renderer.cpp — mesh renderer fields, bounds and template loading.
#include "platform/render/mesh_renderer.h"

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/templates.h"
#include "platform/render/asset_refs.h"
#include "platform/render/render_json.h"
#include "platform/render/render_registry.h"

namespace rl {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> material) : mesh(std::move(m)) {
  if (material) materials.push_back(std::move(material));
}

MeshRenderer::~MeshRenderer() { RenderRegistry::Get().Remove(this); }

void MeshRenderer::OnEnable() { RenderRegistry::Get().Add(this); }
void MeshRenderer::OnDisable() { RenderRegistry::Get().Remove(this); }

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials.empty()) {
    materials.push_back(std::move(m));
  } else {
    materials.front() = std::move(m);
  }
}

Material* MeshRenderer::materialFor(size_t submesh) const {
  if (materials.empty()) return nullptr;
  return materials[std::min(submesh, materials.size() - 1)].get();
}

std::shared_ptr<Material> MeshRenderer::MakeMaterialUnique(size_t index) {
  if (index >= materials.size() || !materials[index]) return nullptr;
  materials[index] = materials[index]->Clone();
  return materials[index];
}

int MeshRenderer::layer() const { return gameObject() ? gameObject()->layer() : 0; }

Bounds MeshRenderer::worldBounds() const {
  if (!mesh || !gameObject()) return {};
  return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

bool MeshRenderer::drawable() const { return isActiveAndEnabled() && mesh && !materials.empty() && materials[0]; }

void MeshRenderer::Load(const nlohmann::json& data, TemplateContext& ctx) {
  const GameObject& owner = *gameObject();
  if (auto it = data.find("mesh"); it != data.end()) mesh = MeshFromField(*it, ctx, owner, "mesh");
  if (auto it = data.find("materials"); it != data.end()) {
    if (!it->is_array()) {
      ctx.Error(owner, "materials", "expected a list of materials");
    } else {
      materials.clear();
      for (auto& m : *it)
        if (auto mat = MaterialFromField(m, ctx, owner, "materials")) materials.push_back(std::move(mat));
    }
  } else if (auto m = data.find("material"); m != data.end()) {
    materials.clear();
    if (auto mat = MaterialFromField(*m, ctx, owner, "material")) materials.push_back(std::move(mat));
  }
  if (!ReadField(data, "castShadows", castShadows)) ctx.Error(owner, "castShadows", "expected true or false");
  if (!ReadField(data, "receiveShadows", receiveShadows)) ctx.Error(owner, "receiveShadows", "expected true or false");
}

}  // namespace rl
