// mesh_renderer.h — draws a mesh with a list of materials at its object's pose.
//
// Sub-mesh i of the mesh is drawn with material i (the last material serves any extra
// sub-meshes). Materials are shared pointers: painting a shared material repaints every renderer
// that holds it. The object's layer decides which cameras see it (Camera::cullingMask).
//
// Template fields:
//   {"type": "MeshRenderer",
//    "mesh": "Meshes/road_piece" | {"shape": "box", "size": [1, 1, 1]},
//    "materials": ["CarMaterials/carpaint_main", {"shader": "Lit", "colors": {...}}],
//    "material": "..."            (one material, instead of "materials")
//    "castShadows": true, "receiveShadows": true}
#pragma once
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/bounds.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace rl {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
  ~MeshRenderer() override;

  std::shared_ptr<Mesh> mesh;
  std::vector<std::shared_ptr<Material>> materials;
  bool castShadows = true;
  bool receiveShadows = true;

  // The first material (null when there is none).
  std::shared_ptr<Material> sharedMaterial() const { return materials.empty() ? nullptr : materials.front(); }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // The material for sub-mesh i.
  Material* materialFor(size_t submesh) const;
  // Replaces material i with a private copy (so this renderer alone can change it) and returns it.
  std::shared_ptr<Material> MakeMaterialUnique(size_t index = 0);

  // The object's layer (0..31).
  int layer() const;
  // The mesh's bounds in world space (empty without a mesh).
  Bounds worldBounds() const;
  // Live, with a mesh and at least one material: what a renderer draws.
  bool drawable() const;

  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace rl
