// mesh_dent.cpp — the dent of a mesh around a point (see mesh_dent.h).
#include "platform/render/mesh_dent.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/mesh.h"

namespace rl {

DentResult DentMesh(Mesh& mesh, const Mesh& original, const Vec3& point, const Vec3& push, float radius,
                    float maxOffset) {
  DentResult result;
  const size_t n = mesh.positions.size();
  if (n == 0 || original.positions.size() != n || radius <= 0 || maxOffset <= 0) return result;
  const float r2 = radius * radius;
  std::vector<uint8_t> moved(n, 0);
  for (size_t i = 0; i < n; ++i) {
    Vec3& p = mesh.positions[i];
    const Vec3 d = p - point;
    const float d2 = glm::dot(d, d);
    if (d2 >= r2) continue;
    // Smoothstep falloff: full push at the point, none at the rim.
    const float t = 1.f - std::sqrt(d2) / radius;
    const float w = t * t * (3.f - 2.f * t);
    Vec3 offset = p + push * w - original.positions[i];
    const float len = glm::length(offset);
    if (len > maxOffset) offset *= maxOffset / len;
    p = original.positions[i] + offset;
    moved[i] = 1;
    ++result.movedVertices;
    result.deepest = std::max(result.deepest, std::min(len, maxOffset));
  }
  if (result.movedVertices == 0) return result;
  // The moved vertices take the area-weighted normal of their triangles again: split (flat)
  // corners stay flat, shared (smooth) ones stay smooth.
  if (mesh.normals.size() == n) {
    std::vector<Vec3> sum(n, Vec3(0));
    for (size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
      const uint32_t a = mesh.indices[k], b = mesh.indices[k + 1], c = mesh.indices[k + 2];
      if (a >= n || b >= n || c >= n || !(moved[a] || moved[b] || moved[c])) continue;
      const Vec3 fn = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
      sum[a] += fn;
      sum[b] += fn;
      sum[c] += fn;
    }
    for (size_t i = 0; i < n; ++i)
      if (moved[i] && glm::dot(sum[i], sum[i]) > 1e-20f) mesh.normals[i] = glm::normalize(sum[i]);
  }
  mesh.MarkChanged();
  return result;
}

}  // namespace rl
