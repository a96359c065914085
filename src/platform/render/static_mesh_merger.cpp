// static_mesh_merger.cpp — grouping, cutting and gathering static triangles.
#include "platform/render/static_mesh_merger.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace rl {
namespace {

// Gathers triangles into one mesh per combination of material, layer, shadow flags and ground
// cell, then gives each mesh to a new child of the root. Polygons enter through Add or AddInCell
// and are split into fans; long triangles go on to AddCut, which blends new vertices with Mix and
// appends them to the meshes GroupFor finds or creates. Positions must already be in the root's
// space. Emit comes last and empties the groups.
StaticVertex Mix(const StaticVertex& a, const StaticVertex& b, const StaticVertex& c, float u, float v) {
  const float w = 1 - u - v;
  StaticVertex out;
  out.position = a.position * w + b.position * u + c.position * v;
  out.normal = a.normal * w + b.normal * u + c.normal * v;
  const float len = glm::length(out.normal);
  out.normal = len > 1e-6f ? out.normal / len : Vec3(0, 1, 0);
  out.uv = a.uv * w + b.uv * u + c.uv * v;
  out.color = {a.color.r * w + b.color.r * u + c.color.r * v, a.color.g * w + b.color.g * u + c.color.g * v,
               a.color.b * w + b.color.b * u + c.color.b * v, a.color.a * w + b.color.a * u + c.color.a * v};
  return out;
}

// The four arrays grow together, so one index addresses the same vertex in each of them.
uint32_t Put(Mesh& m, const StaticVertex& v) {
  const uint32_t index = uint32_t(m.positions.size());
  m.positions.push_back(v.position);
  m.normals.push_back(v.normal);
  m.uvs.push_back(v.uv);
  m.colors.push_back(v.color);
  return index;
}

}  // namespace

StaticMeshMerger::StaticMeshMerger(float cellSize, float maxEdge) : cellSize_(cellSize), maxEdge_(maxEdge) {}
StaticMeshMerger::~StaticMeshMerger() = default;

std::pair<long, long> StaticMeshMerger::CellOf(const Vec3& p) const {
  if (cellSize_ <= 0) return {0, 0};
  // Floor rather than a plain cast, which rounds towards zero: with 10 m cells, x = -3 belongs to
  // cell -1, while a cast would put it in cell 0 and make that cell twice as wide.
  return {long(std::floor(p.x / cellSize_)), long(std::floor(p.z / cellSize_))};
}

StaticMeshMerger::Group& StaticMeshMerger::GroupFor(const StaticGroup& group, long cellX, long cellZ) {
  // The key holds the material's address, so two materials with the same name still get separate
  // meshes.
  Group& g = groups_[Key{group.material.get(), group.layer, group.castShadows, group.receiveShadows, cellX, cellZ}];
  if (!g.mesh) {
    g.group = group;
    g.mesh = std::make_shared<Mesh>("StaticBatch " + (group.material ? group.material->name() : std::string()));
  }
  return g;
}

void StaticMeshMerger::Add(const StaticGroup& group, std::span<const StaticVertex> corners) {
  if (corners.size() < 3) return;
  // A fan around corner 0: four corners give (0, 1, 2) and (0, 2, 3). This covers the outline
  // correctly for convex polygons.
  for (size_t i = 1; i + 1 < corners.size(); ++i) {
    const StaticVertex tri[3] = {corners[0], corners[i], corners[i + 1]};
    float longest = 0;
    for (int k = 0; k < 3; ++k) longest = std::max(longest, glm::distance(tri[k].position, tri[(k + 1) % 3].position));
    // Pieces along each side: a longest edge of 25 m with maxEdge 10 gives ceil(2.5) = 3. The cap
    // of 256 limits the cost, so pieces of a huge triangle may stay longer than maxEdge.
    const int pieces = maxEdge_ > 0 ? std::clamp(int(std::ceil(longest / maxEdge_)), 1, 256) : 1;
    AddCut(group, tri, pieces, nullptr);
  }
}

void StaticMeshMerger::AddInCell(const StaticGroup& group, std::span<const StaticVertex> corners, long cellX,
                                 long cellZ) {
  if (corners.size() < 3) return;
  bool cut = false;
  if (maxEdge_ > 0)
    for (size_t k = 0; k < corners.size(); ++k)
      cut = cut || glm::distance(corners[k].position, corners[(k + 1) % corners.size()].position) > maxEdge_;
  if (cut) {
    // Every piece stays in the caller's cell, even one whose centre lies in another; Add instead
    // passes no cell and lets each piece choose by its centre.
    const long cell[2] = {cellX, cellZ};
    for (size_t i = 1; i + 1 < corners.size(); ++i) {
      const StaticVertex tri[3] = {corners[0], corners[i], corners[i + 1]};
      float longest = 0;
      for (int k = 0; k < 3; ++k)
        longest = std::max(longest, glm::distance(tri[k].position, tri[(k + 1) % 3].position));
      AddCut(group, tri, std::clamp(int(std::ceil(longest / maxEdge_)), 1, 256), cell);
    }
    return;
  }
  // A fan over shared corners.
  Mesh& m = *GroupFor(group, cellX, cellZ).mesh;
  // The mesh may already hold other polygons, so indices start from this one's first vertex: with
  // base 10, four corners give (10, 11, 12) and (10, 12, 13).
  const uint32_t base = Put(m, corners[0]);
  for (size_t k = 1; k < corners.size(); ++k) Put(m, corners[k]);
  for (uint32_t i = 1; i + 1 < corners.size(); ++i) m.indices.insert(m.indices.end(), {base, base + i, base + i + 1});
}

// Cuts one triangle into n * n smaller ones with sides 1/n as long; n = 1 passes the triangle
// through whole.
void StaticMeshMerger::AddCut(const StaticGroup& group, const StaticVertex (&corner)[3], int n, const long* cell) {
  // The grid's points, row i (towards corner 1) and column j (towards corner 2), i + j <= n.
  const int points = (n + 1) * (n + 2) / 2;
  std::vector<StaticVertex> grid;
  grid.reserve(size_t(points));
  // Rows shrink by one point each, so the offset sums the rows before. For n = 2 they start at 0,
  // 3 and 5, and at(1, 1) is 4 of 6 points.
  auto at = [n](int i, int j) { return i * (n + 1) - i * (i - 1) / 2 + j; };
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n - i; ++j) grid.push_back(Mix(corner[0], corner[1], corner[2], float(i) / n, float(j) / n));
  // Where each grid point went in each group it was used in.
  std::map<Group*, std::vector<uint32_t>> placed;
  auto emit = [&](int a, int b, int c) {
    const Vec3 centre = (grid[size_t(a)].position + grid[size_t(b)].position + grid[size_t(c)].position) / 3.f;
    const auto [cx, cz] = cell ? std::pair<long, long>{cell[0], cell[1]} : CellOf(centre);
    Group& g = GroupFor(group, cx, cz);
    // Keyed by the group's address, which relies on groups_ keeping its entries in place while
    // GroupFor adds more.
    std::vector<uint32_t>& where = placed[&g];
    if (where.empty()) where.assign(size_t(points), UINT32_MAX);
    for (int p : {a, b, c}) {
      uint32_t& index = where[size_t(p)];
      // UINT32_MAX marks a point this group does not have yet. Neighbouring pieces share a vertex
      // within a group, but a point on a cell border is stored once in each group, since a mesh
      // can index only its own vertices.
      if (index == UINT32_MAX) index = Put(*g.mesh, grid[size_t(p)]);
      g.mesh->indices.push_back(index);
    }
  };
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n - i; ++j) {
      emit(at(i, j), at(i + 1, j), at(i, j + 1));
      // The inverted triangle between two upright ones; the last upright one in a row has none
      // beside it. For n = 2 the rows give 3 and 1, four in all. Both kinds keep the corners'
      // winding.
      if (j < n - i - 1) emit(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    }
}

std::vector<StaticMeshMerger::Batch> StaticMeshMerger::Emit(
    GameObject& root, const std::function<std::string(const std::string&, long, long)>& name) {
  std::vector<Batch> out;
  for (auto& [key, g] : groups_) {
    if (g.mesh->indices.empty()) continue;
    g.mesh->MarkChanged();
    const std::string materialName = g.group.material ? g.group.material->name() : std::string();
    GameObject* o = root.CreateChild(name(materialName, key.cellX, key.cellZ));
    o->SetLayer(key.layer);
    auto* r = o->AddComponent<MeshRenderer>(g.mesh, g.group.material);
    r->castShadows = key.castShadows;
    r->receiveShadows = key.receiveShadows;
    out.push_back({o, key.cellX, key.cellZ, g.mesh->triangleCount()});
  }
  // Without new triangles, a second call returns an empty list instead of creating the batches
  // twice.
  groups_.clear();
  return out;
}

}  // namespace rl
