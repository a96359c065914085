// mesh_renderer.cpp — mesh renderer fields, bounds and template loading.
#include "platform/render/mesh_renderer.h"

#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/render/asset_refs.h"
#include "platform/render/render_registry.h"

namespace rl {

// Holds a mesh and its materials for drawing, and answers what to draw, with which material and
// where. Enabling adds the component to the render registry; disabling or destroying it takes it
// out. Load() fills the fields from template data and needs the game object to be set.
MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> material) : mesh(std::move(m)) {
  if (material) materials.push_back(std::move(material));
}

// Repeated here so the registry keeps no pointer to a destroyed renderer.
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
  // With two materials, sub-mesh 5 uses material 1. The empty test must come first, or size() - 1
  // would wrap around.
  return materials[std::min(submesh, materials.size() - 1)].get();
}

std::shared_ptr<Material> MeshRenderer::MakeMaterialUnique(size_t index) {
  if (index >= materials.size() || !materials[index]) return nullptr;
  // Other holders keep the old material. Each call clones again.
  materials[index] = materials[index]->Clone();
  return materials[index];
}

int MeshRenderer::layer() const { return gameObject() ? gameObject()->layer() : 0; }

Bounds MeshRenderer::worldBounds() const {
  if (!mesh || !gameObject()) return {};
  return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

// Only the first material is tested; later entries may be null.
bool MeshRenderer::drawable() const { return isActiveAndEnabled() && mesh && !materials.empty() && materials[0]; }

void MeshRenderer::Load(const nlohmann::json& data, TemplateContext& ctx) {
  FieldReader r(data, ctx, *gameObject());
  mesh = MeshField(r, "mesh", Need::Optional);
  if (r.Has("materials")) {
    MaterialListField(r, "materials", materials);
  } else if (r.Has("material")) {
    // Cleared first, so a material that fails to load leaves none.
    materials.clear();
    if (auto mat = MaterialField(r, "material", Need::Optional)) materials.push_back(std::move(mat));
  }
  r.Bool("castShadows", castShadows);
  r.Bool("receiveShadows", receiveShadows);
}

}  // namespace rl
