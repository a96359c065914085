// mesh.cpp — mesh bookkeeping: bounds, normals, merging, validation.
#include "platform/render/mesh.h"

#include <atomic>

namespace rl {
namespace {
// Keeps a mesh's derived data in step with its vertex and index arrays, and joins, transforms and
// checks meshes. Each new mesh takes its id from this shared atomic counter, so meshes created on
// different threads still get distinct ids. Append and Transform finish with MarkChanged, which
// refreshes bounds and version; code that edits the positions directly has to call it as well.
std::atomic<uint64_t> g_nextMeshId{1};
}

Mesh::Mesh(std::string name) : id_(g_nextMeshId++), name_(std::move(name)) {}

// Bounds are rebuilt from empty, because encapsulating into the old box could only grow it and
// would miss a mesh that shrank.
void Mesh::MarkChanged() {
  bounds_ = Bounds{};
  for (const Vec3& p : positions) bounds_.Encapsulate(p);
  ++version_;
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vec3(0));
  // Testing i + 2 avoids unsigned underflow on an empty list and ignores an incomplete last
  // triangle: 7 indices give two triangles.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // The cross product's length is twice the area: larger faces weigh more.
    const Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) {
    const float len = glm::length(n);
    // Vertices without a usable face, unreferenced or only in zero-area triangles, get an up
    // normal instead of a division by zero.
    n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
  }
  // Positions did not move, so the version is raised without recomputing the bounds.
  ++version_;
}

SubMesh Mesh::subMesh(size_t i) const {
  // Without sub-meshes the whole index list counts as one; an index past the end gives the last,
  // so 5 with two sub-meshes returns number 1.
  if (submeshes.empty()) return {0, uint32_t(indices.size())};
  return submeshes[std::min(i, submeshes.size() - 1)];
}

void Mesh::Append(const Mesh& other, const Mat4& transform) {
  const size_t base = positions.size();
  const size_t add = other.positions.size();
  // The inverse transpose keeps normals perpendicular under uneven scaling: with x doubled, (1, 1,
  // 0) becomes (0.5, 1, 0) before it is normalised.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  // An optional array exists in the result when either side has it; the side that lacks it
  // contributes neutral values.
  auto merge = [&](auto& mine, const auto& theirs, auto neutral, auto map) {
    if (mine.empty() && theirs.empty()) return;
    // Pads this side to its old vertex count first, so new entries line up with the new vertices:
    // 4 uncoloured plus 3 coloured vertices give 4 whites, then the 3 colours.
    mine.resize(base, neutral);
    for (size_t i = 0; i < add; ++i) mine.push_back(i < theirs.size() ? map(theirs[i]) : neutral);
  };
  merge(normals, other.normals, Vec3(0, 1, 0), [&](const Vec3& n) { return glm::normalize(normalMatrix * n); });
  merge(uvs, other.uvs, Vec2(0), [](const Vec2& t) { return t; });
  merge(colors, other.colors, Color::White(), [](const Color& c) { return c; });
  for (const Vec3& p : other.positions) positions.push_back(Vec3(transform * Vec4(p, 1)));
  // A negative determinant means the transform mirrors, so the last two corners are swapped to
  // keep faces outward: 0, 1, 2 is added as 0, 2, 1.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    indices.push_back(uint32_t(base) + other.indices[i]);
    indices.push_back(uint32_t(base) + other.indices[i + (mirrored ? 2 : 1)]);
    indices.push_back(uint32_t(base) + other.indices[i + (mirrored ? 1 : 2)]);
  }
  // The last sub-mesh is stretched over the added triangles; the other mesh's own sub-mesh split
  // is not carried over.
  if (!submeshes.empty()) submeshes.back().indexCount = uint32_t(indices.size()) - submeshes.back().firstIndex;
  MarkChanged();
}

void Mesh::Transform(const Mat4& transform) {
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (Vec3& p : positions) p = Vec3(transform * Vec4(p, 1));
  for (Vec3& n : normals) n = glm::normalize(normalMatrix * n);
  // A mirroring transform turns triangles inside out; swap their winding back.
  if (glm::determinant(glm::mat3(transform)) < 0)
    for (size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
  MarkChanged();
}

// Stops at the first problem found; `why` is written only on failure. Empty optional arrays are
// valid.
bool Mesh::Validate(std::string* why) const {
  auto fail = [&](std::string what) {
    if (why) *why = "mesh \"" + name_ + "\": " + std::move(what);
    return false;
  };
  const size_t n = positions.size();
  if (!normals.empty() && normals.size() != n) return fail("normals do not match the positions");
  if (!uvs.empty() && uvs.size() != n) return fail("uvs do not match the positions");
  if (!colors.empty() && colors.size() != n) return fail("colours do not match the positions");
  if (indices.size() % 3 != 0) return fail("the index count is not a multiple of 3");
  for (uint32_t i : indices)
    if (i >= n) return fail("index " + std::to_string(i) + " is past the last vertex");
  // Widened before adding, so that with a 64-bit size_t a huge firstIndex cannot wrap round to a
  // small sum and pass.
  for (const SubMesh& s : submeshes)
    if (size_t(s.firstIndex) + s.indexCount > indices.size()) return fail("a sub-mesh runs past the index list");
  return true;
}

}  // namespace rl
