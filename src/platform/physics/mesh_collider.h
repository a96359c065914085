// mesh_collider.h — a triangle mesh from vertex and index arrays (roads, ramps, terrain).
//
// A concave mesh is static (or kinematic); on a dynamic body the mesh is used through its
// convex hull (set `convex`, or it is done for you with a warning).
#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/collider.h"

namespace rl {

class MeshCollider : public Collider {
 public:
  // Vertices in local space (m, before scale); three indices per triangle.
  void SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  size_t triangleCount() const { return indices_.size() / 3; }
  // Use the convex hull of the vertices instead of the triangles.
  bool convex() const { return convex_; }
  void SetConvex(bool convex);

  // Fields: vertices [[x,y,z],...] or flat [x,y,z,...] (required), indices [...], convex,
  // plus the Collider fields. The mesh is one value: missing vertices, an index count that is
  // not a multiple of three or an index past the last vertex leave the collider out.
  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  BuiltShape BuildShape(const Vec3& scale, bool dynamicBody) const override;

 private:
  friend class PhysicsWorld;
  std::vector<Vec3> vertices_;
  std::vector<uint32_t> indices_;
  bool convex_ = false;
};

}  // namespace rl
