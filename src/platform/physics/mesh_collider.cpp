// mesh_collider.cpp — triangle mesh (static) or convex hull (moving) shapes.
#include "platform/physics/mesh_collider.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_json.h"

namespace rl {
namespace {

// Scaled copies of the arrays that Bullet's mesh shape reads in place.
struct MeshData {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
};

}  // namespace

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
  const size_t n = vertices.size();
  indices.resize(indices.size() / 3 * 3);
  for (uint32_t i : indices)
    if (i >= n) {
      LogError("MeshCollider on \"" + (gameObject() ? gameObject()->name() : std::string("?")) +
               "\": index " + std::to_string(i) + " is past the " + std::to_string(n) + " vertices; mesh ignored");
      vertices.clear();
      indices.clear();
      break;
    }
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  if (convex == convex_) return;
  convex_ = convex;
  ShapeChanged();
}

BuiltShape MeshCollider::BuildShape(const Vec3& scale, bool dynamicBody) const {
  BuiltShape out;
  if (vertices_.empty()) return out;
  if (convex_ || dynamicBody || indices_.empty()) {
    if (!convex_ && dynamicBody)
      LogWarning("MeshCollider on \"" + gameObject()->name() +
                 "\" is on a moving body: using its convex hull (set convex to say so)");
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3& v : vertices_) hull->addPoint(ToBt(v * scale), false);
    hull->recalcLocalAabb();
    out.shape = std::move(hull);
    return out;
  }
  auto data = std::make_shared<MeshData>();
  data->vertices.reserve(vertices_.size() * 3);
  for (const Vec3& v : vertices_) {
    const Vec3 s = v * scale;
    data->vertices.insert(data->vertices.end(), {s.x, s.y, s.z});
  }
  data->indices.assign(indices_.begin(), indices_.end());
  data->mesh = std::make_unique<btTriangleIndexVertexArray>(
      int(data->indices.size() / 3), data->indices.data(), int(3 * sizeof(int)), int(vertices_.size()),
      data->vertices.data(), int(3 * sizeof(btScalar)));
  out.shape = std::make_unique<btBvhTriangleMeshShape>(data->mesh.get(), true);
  out.data = std::move(data);
  return out;
}

void MeshCollider::Load(const nlohmann::json& j, TemplateContext& ctx) {
  Collider::Load(j, ctx);
  bool convex = convex_;
  physics_json::Read(j, "convex", convex);
  SetConvex(convex);
  auto vit = j.find("vertices");
  if (vit == j.end()) return;
  std::vector<Vec3> vertices;
  if (vit->is_array() && !vit->empty() && (*vit)[0].is_array()) {
    for (const auto& v : *vit) vertices.push_back(physics_json::ToVec3(v));
  } else if (vit->is_array()) {
    if (vit->size() % 3) ctx.Error(*gameObject(), "vertices", "a flat vertex list needs three numbers per vertex");
    for (size_t i = 0; i + 2 < vit->size(); i += 3)
      vertices.emplace_back((*vit)[i].get<float>(), (*vit)[i + 1].get<float>(), (*vit)[i + 2].get<float>());
  }
  std::vector<uint32_t> indices;
  if (auto iit = j.find("indices"); iit != j.end()) indices = iit->get<std::vector<uint32_t>>();
  if (indices.size() % 3) ctx.Error(*gameObject(), "indices", "the index count is not a multiple of three");
  SetMesh(std::move(vertices), std::move(indices));
}

}  // namespace rl
