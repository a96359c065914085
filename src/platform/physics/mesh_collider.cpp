// mesh_collider.cpp — triangle mesh (static) or convex hull (moving) shapes.
#include "platform/physics/mesh_collider.h"

#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/physics_internal.h"

namespace rl {
namespace {

// Scaled copies of the arrays that Bullet's mesh shape reads in place.
struct MeshData {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  // Holds pointers into the two vectors above, so they must not be resized once it exists;
  // declared last, it is destroyed first.
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
};

}  // namespace

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
  const size_t n = vertices.size();
  // Drops an unfinished last triangle: 8 indices become 6.
  indices.resize(indices.size() / 3 * 3);
  for (uint32_t i : indices)
    if (i >= n) {
      LogError("MeshCollider on \"" + (gameObject() ? gameObject()->name() : std::string("?")) + "\": index " +
               std::to_string(i) + " is past the " + std::to_string(n) + " vertices; mesh ignored");
      // With no vertices BuildShape returns no shape, so a bad index also removes the mesh set
      // earlier.
      vertices.clear();
      indices.clear();
      // clear() has invalidated the iterators of this loop, so it must stop here.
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

// Gives an empty result without vertices, a hull when convex, on a dynamic body or without
// indices, and otherwise a triangle mesh. The scale is baked into the points, so another scale
// needs another build.
BuiltShape MeshCollider::BuildShape(const Vec3& scale, bool dynamicBody) const {
  BuiltShape out;
  if (vertices_.empty()) return out;
  if (convex_ || dynamicBody || indices_.empty()) {
    if (!convex_ && dynamicBody)
      LogWarning("MeshCollider on \"" + gameObject()->name() +
                 "\" is on a moving body: using its convex hull (set convex to say so)");
    auto hull = std::make_unique<btConvexHullShape>();
    // False puts off the bounding box update, which recalcLocalAabb() then does once for all
    // points.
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
  // Counts are in triangles and vertices but strides are in bytes: 12 indices make 4 triangles,
  // each starting 3 ints after the last.
  data->mesh = std::make_unique<btTriangleIndexVertexArray>(int(data->indices.size() / 3), data->indices.data(),
                                                            int(3 * sizeof(int)), int(vertices_.size()),
                                                            data->vertices.data(), int(3 * sizeof(btScalar)));
  // The shape keeps a raw pointer to data->mesh, so data travels with it in the result and must
  // outlive it. True turns on quantized bounds in the tree.
  out.shape = std::make_unique<btBvhTriangleMeshShape>(data->mesh.get(), true);
  out.data = std::move(data);
  return out;
}

namespace {
// [[x, y, z], ...] or [x, y, z, x, y, z, ...]; at least one vertex.
bool ParseVertices(const nlohmann::json& v, std::vector<Vec3>& out) {
  if (!v.is_array() || v.empty()) return false;
  std::vector<Vec3> vertices;
  // The first element decides the form of the whole array; out is written only once everything has
  // parsed.
  if (v[0].is_array()) {
    vertices.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i)
      if (!field_value::Parse(v[i], vertices[i])) return false;
  } else {
    // Nine numbers make three vertices; ten are refused.
    if (v.size() % 3) return false;
    std::vector<float> flat(v.size());
    for (size_t i = 0; i < v.size(); ++i)
      if (!field_value::Parse(v[i], flat[i])) return false;
    for (size_t i = 0; i < flat.size(); i += 3) vertices.emplace_back(flat[i], flat[i + 1], flat[i + 2]);
  }
  out = std::move(vertices);
  return true;
}
}  // namespace

void MeshCollider::Load(const nlohmann::json& j, TemplateContext& ctx) {
  Collider::Load(j, ctx);
  FieldReader r(j, ctx, *gameObject());
  bool convex = convex_;
  r.Bool("convex", convex);
  SetConvex(convex);
  std::vector<Vec3> vertices;
  if (!r.Value("vertices", vertices, ParseVertices,
               "vertices as [[x, y, z], ...] or a flat list of numbers, three per vertex", Need::Required))
    return;
  std::vector<uint32_t> indices;
  // If the list stays empty, BuildShape makes a hull of the vertices.
  if (r.List("indices", indices, Need::IfGiven)) {
    // Refused here, since SetMesh would quietly trim the list to whole triangles.
    if (indices.size() % 3) return r.Reject("indices", "the index count is not a multiple of three");
    for (uint32_t i : indices)
      if (i >= vertices.size())
        return r.Reject("indices", "index " + std::to_string(i) + " is past the last of the " +
                                       std::to_string(vertices.size()) + " vertices");
  }
  if (r.rejected()) return;
  SetMesh(std::move(vertices), std::move(indices));
}

}  // namespace rl
