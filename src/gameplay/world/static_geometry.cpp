/*
 * Turns flat number lists of boxes, quads, wedges and crowns into merged meshes, one grid cell at
 * a time, with matching mesh colliders when `collide` is set. Load checks the lists, and Awake
 * calls Build, which works once and then empties them, so they must be filled before that. Build
 * gives each piece an Emitter tied to one cell; its faces go to the shared merger and, for
 * collision, to a map keyed by the same cell numbers. Once all pieces are in, the merger emits its
 * objects and each one picks up the triangles of its cell.
 */
#include "gameplay/world/static_geometry.h"

#include <cmath>
#include <algorithm>
#include <map>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/templates.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/asset_refs.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/static_mesh_merger.h"
#include "platform/engine/field_reader.h"

namespace redline {

namespace {

// One cell's collision triangles while they are filled.
struct CellCollision {
  // Corners are not shared between faces: each face appends its own 3 or 4.
  std::vector<rl::Vec3> points;
  std::vector<uint32_t> indices;
};

// Borrows the merger, group and collision entry from Build, so it must not outlive that call.
struct Emitter {
  rl::StaticMeshMerger* merger;
  const rl::StaticGroup* group;
  long cellX, cellZ;
  CellCollision* collision;  // null without a collider
  rl::Vec3 inside;           // a point inside the (convex) piece: every face is turned to face away from it

  // A flat polygon of 3 or 4 corners in order around it.
  void Face(std::initializer_list<rl::Vec3> corners, std::initializer_list<rl::Vec2> uvs, const rl::Color& color) {
    const rl::Vec3* c = corners.begin();
    // The first three corners alone give the normal, so they must not lie on one line and a fourth
    // must lie in their plane.
    rl::Vec3 n = glm::normalize(glm::cross(c[1] - c[0], c[2] - c[0]));
    rl::Vec3 centroid(0);
    for (const rl::Vec3& p : corners) centroid += p;
    centroid /= static_cast<float>(corners.size());
    // A normal that points back towards `inside` belongs to corners listed the wrong way round, so
    // callers need not care about winding for the drawn face.
    const bool flip = glm::dot(n, centroid - inside) < 0;
    if (flip) n = -n;
    rl::StaticVertex v[4];
    const size_t count = std::min<size_t>(corners.size(), 4);
    const rl::Vec2* uv = uvs.begin();
    for (size_t i = 0; i < count; ++i) {
      // Turned over, the corners run the other way round from the first.
      const size_t k = flip ? (count - i) % count : i;
      // For four flipped corners k runs 0, 3, 2, 1. The texture coordinate uses the same k, so
      // each corner keeps its own.
      v[i] = {c[k], n, uv[k], color};
    }
    merger->AddInCell(*group, std::span<const rl::StaticVertex>(v, count), cellX, cellZ);
    if (!collision) return;
    // Indices count from the start of the cell's list, which may already hold corners of earlier
    // faces.
    const uint32_t cb = static_cast<uint32_t>(collision->points.size());
    for (const rl::Vec3& p : corners) collision->points.push_back(p);
    // A fan around the first corner: four corners give triangles 0-1-2 and 0-2-3, three give just
    // 0-1-2.
    for (uint32_t i = 1; i + 1 < corners.size(); ++i)
      collision->indices.insert(collision->indices.end(), {cb, cb + i, cb + i + 1});
  }
};

// A darker shade of a colour, alpha kept.
rl::Color Shade(const rl::Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

// Turns a local offset about the Y axis; at 90 degrees local +z becomes +x and local +x becomes
// -z. The caller passes the cosine and sine so they are worked out once per piece.
rl::Vec3 Yawed(const rl::Vec3& local, float cosYaw, float sinYaw) {
  return {local.x * cosYaw + local.z * sinYaw, local.y, -local.x * sinYaw + local.z * cosYaw};
}

// Every coordinate and size of a piece lies within this many metres of the origin: a float
// there still tells one centimetre from the next, so walking a quad cell by cell always moves on.
constexpr float kMaxExtent = 100000;
// The most cells one quad may span (a 40 km square in 160 m cells).
constexpr double kMaxCellsPerQuad = 65536;

// Reads a list of fixed-size records. `out` is replaced only when the whole list passes; one bad
// number leaves it as it was.
void ReadList(rl::FieldReader& f, const char* key, size_t stride, std::vector<float>& out) {
  std::vector<float> values;
  if (!f.List(key, values)) return;
  if (values.size() % stride != 0) {
    f.Error(key, "expected a flat list of numbers, " + std::to_string(stride) + " per record");
    return;
  }
  for (size_t i = 0; i < values.size(); ++i) {
    if (std::fabs(values[i]) > kMaxExtent) {
      f.Error(key, "record " + std::to_string(i / stride) + " holds " + std::to_string(values[i]) + ", beyond the " +
                       std::to_string(int(kMaxExtent)) + " m a piece may reach; the list is left out");
      return;
    }
  }
  out = std::move(values);
}

}  // namespace

void StaticGeometry::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  material = rl::MaterialField(f, "material", rl::Need::Optional);
  f.Float("cell", cell);
  // Checked before the quads are, because their cell count divides by `cell`.
  if (cell < 1 || cell > kMaxExtent) {
    f.Error("cell", "a cell must be from 1 m to " + std::to_string(int(kMaxExtent)) + " m across");
    cell = 160;
  }
  f.Bool("collide", collide);
  f.Bool("castShadows", castShadows);
  f.Vec2("uvTile", uvTile);
  ReadList(f, "boxes", 10, boxes);
  ReadList(f, "quads", 8, quads);
  ReadList(f, "wedges", 10, wedges);
  ReadList(f, "crowns", 9, crowns);
  // Bounds the work of splitting before Build does it. The extra 1 allows for a quad that starts
  // inside a cell: 400 m in 160 m cells is ceil(2.5) + 1 = 4, which a quad from 150 to 550 really
  // touches. Doubles keep the product from losing range.
  for (size_t i = 0; i + 8 <= quads.size(); i += 8) {
    const double across = std::ceil(std::fabs(double(quads[i + 2]) - quads[i]) / cell) + 1;
    const double along = std::ceil(std::fabs(double(quads[i + 3]) - quads[i + 1]) / cell) + 1;
    if (across * along > kMaxCellsPerQuad) {
      f.Error("quads", "record " + std::to_string(i / 8) + " spans " + std::to_string(long(across * along)) +
                           " cells of " + std::to_string(int(cell)) + " m, more than " +
                           std::to_string(long(kMaxCellsPerQuad)) + "; the list is left out");
      quads.clear();
      break;
    }
  }
}

void StaticGeometry::Awake() { Build(); }

void StaticGeometry::Build() {
  if (built_) return;
  built_ = true;
  rl::StaticMeshMerger merger(cell);
  const rl::StaticGroup group{material, gameObject()->layer(), castShadows, true};
  std::map<std::pair<long, long>, CellCollision> collisions;
  // An emitter for a piece whose centre is at (x, z): its faces all go to that cell.
  auto at = [&](float x, float z, const rl::Vec3& inside) {
    // The centre alone picks the cell, so a piece that reaches over a border is still kept whole
    // in one cell.
    const auto [cx, cz] = merger.CellOf({x, 0, z});
    return Emitter{&merger, &group, cx, cz, collide ? &collisions[{cx, cz}] : nullptr, inside};
  };
  // Both tile sizes must be positive, since the sides divide by them; otherwise the texture is
  // stretched once over each side.
  const bool tiled = uvTile.x > 0 && uvTile.y > 0;
  // All four roof corners share this one texture point, so a tiled roof shows a single flat colour
  // instead of the facade.
  const rl::Vec2 roof(0.01f, 0.01f);

  for (size_t i = 0; i + 10 <= boxes.size(); i += 10) {
    // Record: centre x, y, z; full size x, y, z; yaw in degrees; red, green, blue.
    const float* b = &boxes[i];
    const rl::Vec3 c(b[0], b[1], b[2]), h(b[3] * 0.5f, b[4] * 0.5f, b[5] * 0.5f);
    const float yaw = glm::radians(b[6]);
    const float cy = std::cos(yaw), sy = std::sin(yaw);
    const rl::Color color{b[7], b[8], b[9], 1};
    Emitter e = at(c.x, c.z, c);
    // Takes corner signs, not metres: P(1, -1, 1) is the lower corner at local +x, +z.
    auto P = [&](float x, float y, float z) { return c + Yawed({x * h.x, y * h.y, z * h.z}, cy, sy); };
    // Texture offsets differ from box to box so neighbouring facades do not repeat each other.
    const float off = tiled ? static_cast<float>((i / 10 * 37) % 8) / 8.f : 0.f;
    auto side = [&](const rl::Vec3& a, const rl::Vec3& b2, const rl::Vec3& c2, const rl::Vec3& d, float width) {
      if (tiled) {
        // A 12 m side with uvTile.x of 4 shows 3 repeats. They start at `off`, which for the
        // second box is 37 % 8 = 5 eighths, or 0.625.
        const float u = width / uvTile.x, v = h.y * 2 / uvTile.y;
        e.Face({a, b2, c2, d}, {{off, 0}, {off + u, 0}, {off + u, v}, {off, v}}, color);
      } else {
        e.Face({a, b2, c2, d}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, color);
      }
    };
    side(P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), h.x * 2);      // +z
    side(P(1, -1, -1), P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), h.x * 2);  // -z
    side(P(1, -1, 1), P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), h.z * 2);      // +x
    side(P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), h.z * 2);  // -x
    // The top is the last face; a box gets no underside, neither drawn nor for collision.
    if (tiled)
      e.Face({P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), P(-1, 1, -1)}, {roof, roof, roof, roof}, Shade(color, 0.8f));
    else e.Face({P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), P(-1, 1, -1)}, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, color);
  }
  for (size_t i = 0; i + 8 <= quads.size(); i += 8) {
    // Record: x and z of the low corner, x and z of the high corner, height y, then red, green,
    // blue. A quad whose high corner is not above its low one yields nothing.
    const float* q = &quads[i];
    const rl::Color color{q[5], q[6], q[7], 1};
    // Big quads are split on the cell grid so each cell's bounds stay tight.
    for (float x0 = q[0]; x0 < q[2] - 1e-3f;) {
      // Ends the strip at the next grid line or the quad's edge. With 160 m cells, -100 to 200
      // splits into -100..0, 0..160 and 160..200. A remainder of a millimetre or less is dropped
      // by the loop test.
      const float x1 = std::max(std::min(q[2], (std::floor(x0 / cell) + 1) * cell), std::nextafter(x0, q[2]));
      for (float z0 = q[1]; z0 < q[3] - 1e-3f;) {
        // Each step moves on by at least one float, whatever the numbers.
        const float z1 = std::max(std::min(q[3], (std::floor(z0 / cell) + 1) * cell), std::nextafter(z0, q[3]));
        const float y = q[4];
        // The middle of the part lies clear of the grid lines, so it names the right cell. The
        // inside point is 1 m below, which makes the face look up.
        Emitter e = at((x0 + x1) / 2, (z0 + z1) / 2, {(x0 + x1) / 2, y - 1, (z0 + z1) / 2});
        // Measured across the whole quad, so the texture runs on unbroken over the cuts: the part
        // from -100 to 0 of a 300 m quad gets u from 0 to 1/3.
        const float u0 = (x0 - q[0]) / (q[2] - q[0]), u1 = (x1 - q[0]) / (q[2] - q[0]);
        const float v0 = (z0 - q[1]) / (q[3] - q[1]), v1 = (z1 - q[1]) / (q[3] - q[1]);
        e.Face({{x0, y, z1}, {x1, y, z1}, {x1, y, z0}, {x0, y, z0}}, {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}}, color);
        z0 = z1;
      }
      x0 = x1;
    }
  }
  for (size_t i = 0; i + 10 <= wedges.size(); i += 10) {
    // Record: centre of the base x, y, z; width, height, length; yaw in degrees; red, green, blue.
    // The wedge rises towards its local +z end.
    const float* w = &wedges[i];
    const rl::Vec3 c(w[0], w[1], w[2]);
    const float hw = w[3] * 0.5f, ht = w[4], hl = w[5] * 0.5f;
    const float yaw = glm::radians(w[6]);
    const float cy = std::cos(yaw), sy = std::sin(yaw);
    const rl::Color color{w[7], w[8], w[9], 1};
    Emitter e = at(c.x, c.z, c + rl::Vec3(0, ht * 0.25f, hl * 0.5f));
    auto P = [&](float x, float y, float z) { return c + Yawed({x, y, z}, cy, sy); };
    const rl::Vec3 bl = P(-hw, 0, -hl), br = P(hw, 0, -hl), fl = P(-hw, 0, hl), fr = P(hw, 0, hl);
    const rl::Vec3 tl = P(-hw, ht, hl), tr = P(hw, ht, hl);
    // Slope length over 4, so the texture repeats every 4 m along it: height 3 and length 4 make a
    // 5 m slope and 1.25 repeats.
    const float slope = std::sqrt(ht * ht + hl * hl * 4) / 4.f;
    e.Face({bl, br, tr, tl}, {{0, 0}, {1, 0}, {1, slope}, {0, slope}}, color);       // the slope
    e.Face({fr, fl, tl, tr}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, Shade(color, 0.8f));  // the drop
    e.Face({br, fr, tr}, {{0, 0}, {1, 0}, {1, 1}}, Shade(color, 0.9f));
    e.Face({fl, bl, tl}, {{0, 0}, {1, 0}, {0, 1}}, Shade(color, 0.9f));
  }
  for (size_t i = 0; i + 9 <= crowns.size(); i += 9) {
    // Record: centre x, y, z; radius along x, height above the centre, radius along z; red, green,
    // blue.
    const float* t = &crowns[i];
    const rl::Vec3 c(t[0], t[1], t[2]);
    const rl::Color color{t[6], t[7], t[8], 1};
    Emitter e = at(c.x, c.z, c);
    // The lower tip hangs 0.6 of the upper height below the centre: a height of 2 reaches 2 m up
    // and 1.2 m down.
    const rl::Vec3 top = c + rl::Vec3(0, t[4], 0), bottom = c - rl::Vec3(0, t[4] * 0.6f, 0);
    rl::Vec3 ring[8];
    for (int k = 0; k < 8; ++k) {
      // Starting half a step round puts flat edges, not corners, across the x and z axes.
      const float a = glm::radians(22.5f + 45.f * k);
      ring[k] = c + rl::Vec3(std::cos(a) * t[3], 0, std::sin(a) * t[5]);
    }
    for (int k = 0; k < 8; ++k) {
      const rl::Vec3& a = ring[k];
      // The remainder joins the eighth corner back to the first, closing the crown with 8 upper
      // and 8 lower triangles.
      const rl::Vec3& b = ring[(k + 1) % 8];
      e.Face({a, top, b}, {{0, 0}, {0.5f, 1}, {1, 0}}, color);
      e.Face({b, bottom, a}, {{0, 0}, {0.5f, 1}, {1, 0}}, Shade(color, 0.7f));
    }
  }

  const std::string prefix = gameObject()->name() + " ";
  for (const rl::StaticMeshMerger::Batch& b : merger.Emit(*gameObject(), [](const std::string&, long x, long z) {
         return "Cell " + std::to_string(x) + "," + std::to_string(z);
       })) {
    auto* r = b.object->GetComponent<rl::MeshRenderer>();
    r->mesh->SetName(prefix + b.object->name());
    triangles_ += b.triangles;
    ++cells_;
    // Without `collide` the map is empty and no collider is added. The triangles are moved out, as
    // the map is dropped when Build ends.
    auto found = collisions.find({b.cellX, b.cellZ});
    if (found != collisions.end() && !found->second.indices.empty())
      b.object->AddComponent<rl::MeshCollider>()->SetMesh(std::move(found->second.points),
                                                          std::move(found->second.indices));
  }
  // The lists are in the meshes now.
  boxes = {};
  quads = {};
  wedges = {};
  crowns = {};
}

}  // namespace redline
