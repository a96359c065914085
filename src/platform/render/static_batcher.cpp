// static_batcher.cpp — the static renderers under a root, handed to the merger.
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
#include "platform/render/static_mesh_merger.h"

namespace rl {
namespace {

// Bakes the opaque renderers under a root into merged meshes: Batch gathers them, filters them
// with Batchable, moves their triangles into root space and feeds a StaticMeshMerger, whose Emit
// then creates the batch objects. Gathering comes before creation, so new batches are not merged
// again in the same run. One submesh with a missing or non-opaque material keeps its whole
// renderer out, because originals are disabled as a whole.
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
  StaticMeshMerger merger(options.cellSize, options.maxEdge);

  for (MeshRenderer* r : renderers) {
    if (!Batchable(*r) || (options.exclude && options.exclude(*r))) continue;
    const Mesh& mesh = *r->mesh;
    const Mat4 model = toRoot * r->transform().localToWorldMatrix();
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale:
    // scaling x by 2 turns (1, 1, 0) into the direction (0.5, 1, 0).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    auto vertexAt = [&](uint32_t i) {
      StaticVertex v;
      v.position = Vec3(model * Vec4(mesh.positions[i], 1));
      // Normals, uvs and colours may be shorter than positions; the gaps become up, zero and
      // white.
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
      // Submeshes beyond the last material share it: with two materials, submesh 3 uses index 1.
      const StaticGroup group{r->materials[std::min(s, r->materials.size() - 1)], r->layer(), r->castShadows,
                              r->receiveShadows};
      // An incomplete triple at the end is dropped, so 7 indices give two triangles.
      for (uint32_t t = sub.firstIndex; t + 3 <= sub.firstIndex + sub.indexCount; t += 3) {
        StaticVertex corner[3] = {vertexAt(mesh.indices[t]), vertexAt(mesh.indices[t + 1]),
                                  vertexAt(mesh.indices[t + 2])};
        if (flip) std::swap(corner[1], corner[2]);
        merger.Add(group, corner);
      }
    }
    r->SetEnabled(false);
    ++result.renderersMerged;
  }

  for (const StaticMeshMerger::Batch& b : merger.Emit(root, [](const std::string&material, long x, long z) {
         return "StaticBatch " + material + " " + std::to_string(x) + "," + std::to_string(z);
       })) {
    ++result.batches;
    result.triangles += int(b.triangles);
  }
  return result;
}

}  // namespace rl
