// static_batcher.cpp — grouping, splitting and merging static triangles.
#include "platform/render/static_batcher.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader_catalog.h"

namespace rl {
namespace {

struct Vertex {
  Vec3 position, normal;
  Vec2 uv;
  Color color;
};

Vertex Mix(const Vertex& a, const Vertex& b, const Vertex& c, float u, float v) {
  const float w = 1 - u - v;
  Vertex out;
  out.position = a.position * w + b.position * u + c.position * v;
  out.normal = a.normal * w + b.normal * u + c.normal * v;
  const float len = glm::length(out.normal);
  out.normal = len > 1e-6f ? out.normal / len : Vec3(0, 1, 0);
  out.uv = a.uv * w + b.uv * u + c.uv * v;
  out.color = {a.color.r * w + b.color.r * u + c.color.r * v, a.color.g * w + b.color.g * u + c.color.g * v,
               a.color.b * w + b.color.b * u + c.color.b * v, a.color.a * w + b.color.a * u + c.color.a * v};
  return out;
}

// What must be the same for triangles to share a draw.
struct GroupKey {
  const Material* material;
  int layer;
  bool castShadows, receiveShadows;
  long cellX, cellZ;
  bool operator<(const GroupKey& o) const {
    return std::tie(material, layer, castShadows, receiveShadows, cellX, cellZ) <
           std::tie(o.material, o.layer, o.castShadows, o.receiveShadows, o.cellX, o.cellZ);
  }
};

struct Group {
  std::shared_ptr<Material> material;
  std::shared_ptr<Mesh> mesh;
};

bool Batchable(const MeshRenderer& r) {
  if (!r.drawable() || r.mesh->indices.empty()) return false;
  for (size_t s = 0; s < r.mesh->subMeshCount(); ++s) {
    const Material* m = r.materialFor(s);
    if (!m || RenderQueueOf(m->shaderKind()) != RenderQueue::Opaque) return false;
  }
  return true;
}

}  // namespace

StaticBatchResult StaticBatcher::Batch(GameObject& root, const StaticBatchOptions& options) {
  StaticBatchResult result;
  std::vector<MeshRenderer*> renderers;
  root.GetComponentsInChildren(renderers);
  const Mat4 toRoot = glm::inverse(root.transform().localToWorldMatrix());
  std::map<GroupKey, Group> groups;
  const float cell = options.cellSize;
  const float maxEdge = options.maxEdge;

  for (MeshRenderer* r : renderers) {
    if (!Batchable(*r) || (options.exclude && options.exclude(*r))) continue;
    const Mesh& mesh = *r->mesh;
    const Mat4 model = toRoot * r->transform().localToWorldMatrix();
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    auto vertexAt = [&](uint32_t i) {
      Vertex v;
      v.position = Vec3(model * Vec4(mesh.positions[i], 1));
      const Vec3 n = i < mesh.normals.size() ? normalMatrix * mesh.normals[i] : Vec3(0, 1, 0);
      v.normal = glm::length(n) > 1e-6f ? glm::normalize(n) : Vec3(0, 1, 0);
      v.uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0);
      v.color = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
      return v;
    };
    // A mirroring transform turns the winding over; keep the faces facing out.
    const bool flip = glm::determinant(glm::mat3(model)) < 0;
    for (size_t s = 0; s < mesh.subMeshCount(); ++s) {
      const SubMesh sub = mesh.subMesh(s);
      const std::shared_ptr<Material>& material = r->materials[std::min(s, r->materials.size() - 1)];
      for (uint32_t t = sub.firstIndex; t + 3 <= sub.firstIndex + sub.indexCount; t += 3) {
        Vertex corner[3] = {vertexAt(mesh.indices[t]), vertexAt(mesh.indices[t + 1]), vertexAt(mesh.indices[t + 2])};
        if (flip) std::swap(corner[1], corner[2]);
        const float longest = std::max({glm::distance(corner[0].position, corner[1].position),
                                        glm::distance(corner[1].position, corner[2].position),
                                        glm::distance(corner[2].position, corner[0].position)});
        const int n = maxEdge > 0 ? std::clamp(int(std::ceil(longest / maxEdge)), 1, 256) : 1;
        // The grid's points, row i (along corner 1) and column j (along corner 2), i + j <= n.
        const int points = (n + 1) * (n + 2) / 2;
        std::vector<Vertex> grid;
        grid.reserve(size_t(points));
        auto at = [n](int i, int j) { return i * (n + 1) - i * (i - 1) / 2 + j; };
        for (int i = 0; i <= n; ++i)
          for (int j = 0; j <= n - i; ++j) grid.push_back(Mix(corner[0], corner[1], corner[2], float(i) / n, float(j) / n));
        // Where each grid point went in each group it was used in.
        std::map<Group*, std::vector<uint32_t>> placed;
        auto emit = [&](int a, int b, int c) {
          const Vec3 centre = (grid[size_t(a)].position + grid[size_t(b)].position + grid[size_t(c)].position) / 3.f;
          GroupKey key{material.get(), r->layer(), r->castShadows, r->receiveShadows,
                       cell > 0 ? long(std::floor(centre.x / cell)) : 0, cell > 0 ? long(std::floor(centre.z / cell)) : 0};
          Group& g = groups[key];
          if (!g.mesh) {
            g.material = material;
            g.mesh = std::make_shared<Mesh>("StaticBatch " + material->name());
          }
          std::vector<uint32_t>& where = placed[&g];
          if (where.empty()) where.assign(size_t(points), UINT32_MAX);
          for (int p : {a, b, c}) {
            uint32_t& index = where[size_t(p)];
            if (index == UINT32_MAX) {
              const Vertex& v = grid[size_t(p)];
              index = uint32_t(g.mesh->positions.size());
              g.mesh->positions.push_back(v.position);
              g.mesh->normals.push_back(v.normal);
              g.mesh->uvs.push_back(v.uv);
              g.mesh->colors.push_back(v.color);
            }
            g.mesh->indices.push_back(index);
          }
        };
        for (int i = 0; i < n; ++i)
          for (int j = 0; j < n - i; ++j) {
            emit(at(i, j), at(i + 1, j), at(i, j + 1));
            if (j < n - i - 1) emit(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
          }
      }
    }
    r->SetEnabled(false);
    ++result.renderersMerged;
  }

  for (auto& [key, g] : groups) {
    g.mesh->MarkChanged();
    GameObject* o = root.CreateChild("StaticBatch " + g.material->name() + " " + std::to_string(key.cellX) + "," +
                                     std::to_string(key.cellZ));
    o->SetLayer(key.layer);
    auto* r = o->AddComponent<MeshRenderer>(g.mesh, g.material);
    r->castShadows = key.castShadows;
    r->receiveShadows = key.receiveShadows;
    ++result.batches;
    result.triangles += int(g.mesh->triangleCount());
  }
  return result;
}

}  // namespace rl
