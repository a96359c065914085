// mesh.h — triangle geometry kept on the CPU: positions, normals, uvs, colours, indices, sub-meshes.
//
// The arrays are public, as in most engines' mesh types: fill them, then call MarkChanged(), which
// recomputes the bounds and bumps version() so the renderer uploads the mesh again (one vertex
// buffer and one index buffer per mesh). Normals, uvs and colours may be left empty (the renderer
// then uses up, (0, 0) and white); when present they must match the positions one for one.
//
// Triangles are counter-clockwise seen from the front. A mesh is drawn in sub-meshes, one per
// material of its renderer; with no sub-meshes listed the whole index list is one.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/math.h"
#include "platform/render/bounds.h"

namespace rl {

struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh");
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  // A process-unique id (never reused), so GPU caches can tell meshes apart.
  uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<Color> colors;
  std::vector<uint32_t> indices;
  std::vector<SubMesh> submeshes;

  // Call after editing the arrays: recomputes the bounds and marks the GPU copy stale.
  void MarkChanged();
  uint64_t version() const { return version_; }

  // Smooth normals: each vertex gets the area-weighted average of its triangles' normals.
  void RecalculateNormals();
  const Bounds& bounds() const { return bounds_; }

  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }
  size_t subMeshCount() const { return submeshes.empty() ? 1 : submeshes.size(); }
  // Sub-mesh i (clamped to the last one); the whole mesh when none are listed.
  SubMesh subMesh(size_t i) const;

  // Adds another mesh's triangles, moved by `transform`, as part of the last sub-mesh.
  void Append(const Mesh& other, const Mat4& transform = Mat4(1));
  // Moves every vertex by `transform` (normals by its rotation and scale).
  void Transform(const Mat4& transform);

  // Checks the arrays agree (sizes, indices in range, whole triangles). False with the reason.
  bool Validate(std::string* why = nullptr) const;

 private:
  uint64_t id_;
  std::string name_;
  Bounds bounds_;
  uint64_t version_ = 1;
};

}  // namespace rl
