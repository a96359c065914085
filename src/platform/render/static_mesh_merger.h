// static_mesh_merger.h — gathers static triangles into one mesh per material and ground cell.
//
// The one place where the world's still geometry is merged for drawing: StaticBatcher feeds it
// the triangles of existing mesh renderers, and a map's generated scenery (boxes, quads and the
// like written as number lists) feeds it faces directly. Triangles are grouped by material,
// layer, shadow flags and the cell of a square grid on the ground (x, z) their centre falls in
// (or a cell the caller names, to keep a piece's faces together); Emit() makes one child
// object with one MeshRenderer per group, whose bounds let the renderer cull cell by cell.
//
// Faces longer than `maxEdge` are cut into a regular grid of smaller triangles first (per-vertex
// light needs small triangles to show a lamp's pool of light); each piece goes to the cell its
// centre falls in. Polygons that need no cutting keep their corners shared.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/math.h"

namespace rl {

class GameObject;
class Material;
class Mesh;

struct StaticVertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0};
  Color color = Color::White();
};

// What must be the same for triangles to share a draw.
struct StaticGroup {
  std::shared_ptr<Material> material;
  int layer = 0;
  bool castShadows = true;
  bool receiveShadows = true;
};

class StaticMeshMerger {
 public:
  // cellSize: metres a side of the ground grid (0: one cell); maxEdge: metres (0: no cutting).
  explicit StaticMeshMerger(float cellSize = 0, float maxEdge = 0);
  ~StaticMeshMerger();

  // A flat convex polygon, corners in order around the face's front; each triangle (or piece of
  // one) goes to the cell of its centre.
  void Add(const StaticGroup& group, std::span<const StaticVertex> corners);
  // The same, all of it in the given cell.
  void AddInCell(const StaticGroup& group, std::span<const StaticVertex> corners, long cellX, long cellZ);

  // The cell a point falls in.
  std::pair<long, long> CellOf(const Vec3& p) const;

  struct Batch {
    GameObject* object = nullptr;
    long cellX = 0, cellZ = 0;
    size_t triangles = 0;
  };
  // One child of `root` per group with what was added, named name(material name, cell x, z),
  // its MeshRenderer taking the group's material and flags; vertices are in root's space. The
  // merger is empty afterwards.
  std::vector<Batch> Emit(GameObject& root, const std::function<std::string(const std::string&, long, long)>& name);

 private:
  struct Key {
    const Material* material;
    int layer;
    bool castShadows, receiveShadows;
    long cellX, cellZ;
    bool operator<(const Key& o) const {
      return std::tie(material, layer, castShadows, receiveShadows, cellX, cellZ) <
             std::tie(o.material, o.layer, o.castShadows, o.receiveShadows, o.cellX, o.cellZ);
    }
  };
  struct Group {
    StaticGroup group;
    std::shared_ptr<Mesh> mesh;
  };
  Group& GroupFor(const StaticGroup& group, long cellX, long cellZ);
  void AddCut(const StaticGroup& group, const StaticVertex (&corner)[3], int pieces, const long* cell);

  float cellSize_, maxEdge_;
  std::map<Key, Group> groups_;
};

}  // namespace rl
