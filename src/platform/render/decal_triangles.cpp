// decal_triangles.cpp — triangle bounds per receiver mesh, and the pick against a projector's box.
#include "platform/render/decal_triangles.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/mesh.h"

namespace rl {

// False leaves `out` empty and means there is no useful selection: no mesh, a box that cannot be
// computed, or every triangle chosen. True with an empty `out` means no triangle comes near the
// box.
bool DecalTriangles::Select(const std::shared_ptr<Mesh>& mesh, const Mat4& clipToMesh, std::vector<uint32_t>& out) {
  out.clear();
  if (!mesh) return false;
  // The box round the projector's volume, in the mesh's space.
  constexpr float kInf = std::numeric_limits<float>::infinity();
  Vec3 boxLo(kInf), boxHi(-kInf);
  for (int corner = 0; corner < 8; ++corner) {
    // The bits of `corner` pick the signs: 5 gives (1, -1, 1).
    const Vec4 c(corner & 1 ? 1.f : -1.f, corner & 2 ? 1.f : -1.f, corner & 4 ? 1.f : -1.f, 1.f);
    const Vec4 p = clipToMesh * c;
    // Written as a negation so that a NaN w is refused too.
    if (!(std::abs(p.w) > 1e-12f)) return false;
    const Vec3 q = Vec3(p) / p.w;
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z)) return false;
    boxLo = glm::min(boxLo, q);
    boxHi = glm::max(boxHi, q);
  }

  Entry& e = meshes_[mesh->id()];
  // A new entry has an expired owner and is filled here; the same test catches an entry left by a
  // dead mesh under this id. The bounds are otherwise reused until the version or triangle count
  // changes.
  if (e.owner.expired() || e.version != mesh->version() || e.lo.size() != mesh->indices.size() / 3) {
    e.owner = mesh;
    e.version = mesh->version();
    const size_t triangles = mesh->indices.size() / 3;
    e.lo.resize(triangles);
    e.hi.resize(triangles);
    for (size_t t = 0; t < triangles; ++t) {
      Vec3 lo(kInf), hi(-kInf);
      for (int k = 0; k < 3; ++k) {
        const uint32_t i = mesh->indices[t * 3 + k];
        // A triangle with no valid index keeps its inverted infinite bounds and fails the overlap
        // test below.
        if (i >= mesh->positions.size()) continue;
        lo = glm::min(lo, mesh->positions[i]);
        hi = glm::max(hi, mesh->positions[i]);
      }
      e.lo[t] = lo;
      e.hi[t] = hi;
    }
  }
  const size_t triangles = e.lo.size();
  for (size_t t = 0; t < triangles; ++t) {
    const Vec3& lo = e.lo[t];
    const Vec3& hi = e.hi[t];
    // Compares boxes, not exact shapes, so a triangle near the volume may be kept without touching
    // it.
    if (lo.x <= boxHi.x && boxLo.x <= hi.x && lo.y <= boxHi.y && boxLo.y <= hi.y && lo.z <= boxHi.z && boxLo.z <= hi.z)
      out.insert(out.end(), mesh->indices.begin() + long(t * 3), mesh->indices.begin() + long(t * 3 + 3));
  }
  // Also true for a mesh without triangles, as 0 equals 0.
  if (out.size() == triangles * 3) {
    out.clear();
    return false;
  }
  return true;
}

// Entries hold their mesh weakly, so dead ones stay in the map until this runs.
void DecalTriangles::Prune() {
  for (auto it = meshes_.begin(); it != meshes_.end();) it = it->second.owner.expired() ? meshes_.erase(it) : ++it;
}

}  // namespace rl
