// static_geometry.h — a map's static scenery of one material, merged into one mesh per cell.
//
// The world generator (tools/make_world.py) writes thousands of boxes, flat quads, ramps and
// tree crowns as flat number lists; when the object wakes they are merged into one mesh (and,
// with "collide", one triangle-mesh collider) per square cell of `cell` metres, each a child
// object named "Cell x,z". So a city of thousands of pieces loads in milliseconds, draws in
// tens of calls and is culled cell by cell.
//
// Template fields (lists are flat, one record after the other):
//   "material": path, "cell": 160 (m), "collide": false, "castShadows": true,
//   "uvTile": [4, 3.5]   metres per texture repeat on box sides (roofs take the texture's corner);
//                        without it every face spans the texture once
//   "boxes":  [cx, cy, cz, sx, sy, sz, yawDegrees, r, g, b, ...]   (no bottom face)
//   "quads":  [x0, z0, x1, z1, y, r, g, b, ...]                   (flat, facing up)
//   "wedges": [cx, cy, cz, width, height, length, yaw, r, g, b, ...]  (ramps rising towards +z)
//   "crowns": [cx, cy, cz, rx, ry, rz, r, g, b, ...]              (eight-sided double pyramids)
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace rl {
class Material;
class Mesh;
}  // namespace rl

namespace redline {

class StaticGeometry : public rl::Component {
 public:
  std::shared_ptr<rl::Material> material;
  float cell = 160;
  bool collide = false;
  bool castShadows = true;
  rl::Vec2 uvTile{0, 0};
  std::vector<float> boxes, quads, wedges, crowns;

  // Builds the cell objects now (Awake does it once; tools and tests may call it directly).
  void Build();
  // Triangles in all cells, after Build.
  size_t triangleCount() const { return triangles_; }
  size_t cellCount() const { return cells_; }

  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Awake() override;

 private:
  bool built_ = false;
  size_t triangles_ = 0;
  size_t cells_ = 0;
};

}  // namespace redline
