// mesh_builders.cpp — primitives, lathes, extrusions, ear-clipping and JSON mesh descriptions.
#include "platform/render/mesh_builders.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/field_reader.h"

namespace rl {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// Collects vertices and triangles; AddTriangle fixes the winding so that the face looks along
// `front` (every builder knows which way its faces point, so no builder has to get the order
// of its corners right by hand).
struct MeshWriter {
  std::shared_ptr<Mesh> mesh;
  explicit MeshWriter(const char* name) : mesh(std::make_shared<Mesh>(name)) {}

  // Returns the index of the new vertex. The three arrays grow together, which keeps the normals
  // and uvs matched one for one with the positions.
  uint32_t Vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
    mesh->positions.push_back(p);
    mesh->normals.push_back(n);
    mesh->uvs.push_back(uv);
    return uint32_t(mesh->positions.size() - 1);
  }
  // The cross product's length is twice the triangle's area, so the squared test drops anything
  // under about 5e-8 square metres. A normal pointing away from `front` swaps b and c. Vertices of
  // a dropped triangle stay in the mesh, unused by it.
  void Triangle(uint32_t a, uint32_t b, uint32_t c, const Vec3& front) {
    const auto& P = mesh->positions;
    const Vec3 n = glm::cross(P[b] - P[a], P[c] - P[a]);
    if (glm::dot(n, n) < 1e-14f) return;  // degenerate (a pole of a lathe)
    if (glm::dot(n, front) < 0) std::swap(b, c);
    mesh->indices.insert(mesh->indices.end(), {a, b, c});
  }
  // Splits along the a-c diagonal, so the corners must be given in order around the edge. Each
  // half is tested alone: when a and b coincide at a lathe's pole, the first half vanishes and the
  // second still closes the surface.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const Vec3& front) {
    Triangle(a, b, c, front);
    Triangle(a, c, d, front);
  }
  // Hands the mesh over and leaves the writer empty, so nothing may be added afterwards.
  std::shared_ptr<Mesh> Finish() {
    mesh->MarkChanged();
    return std::move(mesh);
  }
};

// Turns a Y-axis shape onto another axis.
Mat4 AxisFromY(Axis axis) {
  // Both turns are pure rotations: +y goes to +x or to +z, and the winding survives.
  switch (axis) {
    case Axis::X: return glm::rotate(Mat4(1), -glm::half_pi<float>(), Vec3(0, 0, 1));
    case Axis::Z: return glm::rotate(Mat4(1), glm::half_pi<float>(), Vec3(1, 0, 0));
    default: return Mat4(1);
  }
}

// Extrusion coordinates (a, b in the profile, c along the axis) to model space.
Vec3 FromProfile(Axis axis, float a, float b, float c) {
  // The X and Y cases swap two coordinates, which mirrors the shape and turns a counter-clockwise
  // profile clockwise. Callers rely on MeshWriter::Triangle to put the winding right again.
  switch (axis) {
    case Axis::X: return {c, b, a};
    case Axis::Y: return {a, c, b};
    default: return {a, b, c};
  }
}

// Shoelace sum, with the last point joined back to the first: positive for a counter-clockwise
// outline, negative for a clockwise one. The unit square gives 1 or -1.
float SignedArea(const std::vector<Vec2>& poly) {
  float area = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vec2& p = poly[i];
    const Vec2& q = poly[(i + 1) % poly.size()];
    area += p.x * q.y - q.x * p.y;
  }
  return area * 0.5f;
}

// Twice the signed area of the triangle o, a, b: positive for a left turn, zero when the points
// are in line.
float Cross2(const Vec2& o, const Vec2& a, const Vec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside, so a vertex that merely
// touches a candidate ear blocks it.
bool InTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
  return Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0;
}

// Outlines may repeat their first point at the end; a square given as five points comes back as
// four. Callers check the size afterwards, since coinciding points can shrink the list to one.
std::vector<Vec2> WithoutClosingPoint(std::vector<Vec2> poly) {
  while (poly.size() > 1 && glm::distance(poly.front(), poly.back()) < 1e-6f) poly.pop_back();
  return poly;
}

}  // namespace

std::shared_ptr<Mesh> MakeBox(const Vec3& size, const Vec3& center) {
  MeshWriter w("Box");
  const Vec3 h = glm::abs(size) * 0.5f;
  struct Face {
    Vec3 n, u, v;
  };
  // For each face u x v = n, so the corners a, b, d, e run counter-clockwise seen from outside.
  static const Face faces[6] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const Face& f : faces) {
    const Vec3 c = center + f.n * h;
    // The dot product picks the half size along this face's own direction. For size (2, 4, 6), h
    // is (1, 2, 3); the +x face gets u = (0, 0, -3) and v = (0, 2, 0), and its first corner is (1,
    // -2, 3) from the centre.
    const Vec3 u = f.u * glm::dot(glm::abs(f.u), h);
    const Vec3 v = f.v * glm::dot(glm::abs(f.v), h);
    const uint32_t a = w.Vertex(c - u - v, f.n, {0, 0});
    const uint32_t b = w.Vertex(c + u - v, f.n, {1, 0});
    const uint32_t d = w.Vertex(c + u + v, f.n, {1, 1});
    const uint32_t e = w.Vertex(c - u + v, f.n, {0, 1});
    w.Quad(a, b, d, e, f.n);
  }
  return w.Finish();
}

std::shared_ptr<Mesh> MakePlane(const Vec2& size, int subdivisions) {
  MeshWriter w("Plane");
  const int n = std::max(1, subdivisions);
  const Vec3 up(0, 1, 0);
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const float u = float(i) / n, v = float(j) / n;
      w.Vertex({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, up, {u, v});
    }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      // Rows hold n + 1 vertices, one more than the quads across. With n = 2, the quad at j = 1, i
      // = 0 uses vertices 3, 4, 7 and 6. That order faces down, and Triangle turns it to `up`.
      const uint32_t a = uint32_t(j * (n + 1) + i);
      w.Quad(a, a + 1, a + 1 + uint32_t(n + 1), a + uint32_t(n + 1), up);
    }
  return w.Finish();
}

std::shared_ptr<Mesh> MakeCylinder(float radius, float height, int segments, Axis axis) {
  const float h = height * 0.5f;
  // The profile runs from the bottom centre out, up the wall and back to the axis, which makes the
  // normals point down, out and up. Each profile edge has its own vertices, so the rims stay sharp
  // although `smooth` is on.
  auto m = MakeLathe({{0, -h}, {radius, -h}, {radius, h}, {0, h}}, segments, axis, true);
  m->SetName("Cylinder");
  return m;
}

std::shared_ptr<Mesh> MakeLathe(const std::vector<Vec2>& profile, int segments, Axis axis, bool smooth) {
  MeshWriter w("Lathe");
  const int seg = std::max(3, segments);
  // Too short a profile gives an empty mesh, not null.
  if (profile.size() < 2) return w.Finish();
  float total = 0;
  // The whole profile length, so v follows distance rather than point count. A cylinder of radius
  // 0.5 and height 1 has length 2: its wall covers v from 0.25 to 0.75.
  for (size_t i = 0; i + 1 < profile.size(); ++i) total += glm::distance(profile[i], profile[i + 1]);
  float run = 0;
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    const Vec2 p = profile[i], q = profile[i + 1];
    const Vec2 d = q - p;
    const float len = glm::length(d);
    if (len < 1e-7f) continue;
    // The edge direction turned clockwise: an upward edge (0, 1) gives (1, 0), away from the axis.
    // A downward edge gives (-1, 0), so its faces look inwards.
    const Vec2 n2 = Vec2(d.y, -d.x) / len;  // outward in (radius, height)
    const float v0 = total > 0 ? run / total : 0, v1 = total > 0 ? (run + len) / total : 1;
    run += len;
    auto ringNormal = [&](float angle) { return Vec3(n2.x * std::cos(angle), n2.y, n2.x * std::sin(angle)); };
    auto at = [&](const Vec2& pr, float angle) { return Vec3(pr.x * std::cos(angle), pr.y, pr.x * std::sin(angle)); };
    if (smooth) {
      const uint32_t base = uint32_t(w.mesh->positions.size());
      // Runs to k = seg inclusive: the seam's vertices are doubled so that u can end at 1 there
      // instead of jumping back to 0.
      for (int k = 0; k <= seg; ++k) {
        const float angle = kTwoPi * k / seg;
        w.Vertex(at(p, angle), ringNormal(angle), {float(k) / seg, v0});
        w.Vertex(at(q, angle), ringNormal(angle), {float(k) / seg, v1});
      }
      for (int k = 0; k < seg; ++k) {
        // Each step adds two vertices, p's then q's, so a and a + 1 lie on one spoke and a + 2 and
        // a + 3 on the next.
        const uint32_t a = base + uint32_t(2 * k);
        w.Quad(a, a + 2, a + 3, a + 1, ringNormal(kTwoPi * (k + 0.5f) / seg));
      }
    } else {
      for (int k = 0; k < seg; ++k) {
        const float a0 = kTwoPi * k / seg, a1 = kTwoPi * (k + 1) / seg;
        // One normal, taken at the middle of the segment, for all four corners makes the facet
        // look flat; this is why facets share no vertices.
        const Vec3 n = ringNormal((a0 + a1) * 0.5f);
        const float u0 = float(k) / seg, u1 = float(k + 1) / seg;
        const uint32_t a = w.Vertex(at(p, a0), n, {u0, v0});
        const uint32_t b = w.Vertex(at(p, a1), n, {u1, v0});
        const uint32_t c = w.Vertex(at(q, a1), n, {u1, v1});
        const uint32_t e = w.Vertex(at(q, a0), n, {u0, v1});
        w.Quad(a, b, c, e, n);
      }
    }
  }
  auto mesh = w.Finish();
  // The turn is always built around y and rotated at the end, so the loops above need only one
  // orientation.
  if (axis != Axis::Y) mesh->Transform(AxisFromY(axis));
  return mesh;
}

std::vector<uint32_t> TriangulatePolygon(const std::vector<Vec2>& polygon) {
  std::vector<uint32_t> out;
  const size_t n = polygon.size();
  if (n < 3) return out;
  std::vector<uint32_t> ring(n);
  for (size_t i = 0; i < n; ++i) ring[i] = uint32_t(i);
  // Reverses the list of indices, not the points, so the result still refers to the caller's
  // order.
  if (SignedArea(polygon) < 0) std::reverse(ring.begin(), ring.end());

  while (ring.size() > 3) {
    const size_t m = ring.size();
    bool clipped = false;
    // Stops at the first ear, because erasing from the ring makes `m` and the neighbours stale.
    // For the L shape (0,0) (2,0) (2,1) (1,1) (1,2) (0,2), corner 0 is blocked by (1,1) lying on
    // its diagonal, so corner 1 is clipped first as {0, 1, 2}.
    for (size_t i = 0; i < m && !clipped; ++i) {
      const uint32_t ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
      const Vec2 &a = polygon[ia], &b = polygon[ib], &c = polygon[ic];
      if (Cross2(a, b, c) <= 0) continue;  // reflex (or flat) corner: not an ear
      bool blocked = false;
      for (uint32_t j : ring)
        if (j != ia && j != ib && j != ic && InTriangle(polygon[j], a, b, c)) {
          blocked = true;
          break;
        }
      if (blocked) continue;
      out.insert(out.end(), {ia, ib, ic});
      ring.erase(ring.begin() + long(i));
      clipped = true;
    }
    // A polygon with crossings or collinear runs may have no clean ear: drop a corner anyway so
    // the loop ends (the result is then only as good as the input).
    if (!clipped) ring.erase(ring.begin());
  }
  // The loop leaves exactly three corners; they are skipped if flat or wrongly turned.
  if (Cross2(polygon[ring[0]], polygon[ring[1]], polygon[ring[2]]) > 0)
    out.insert(out.end(), {ring[0], ring[1], ring[2]});
  return out;
}

std::shared_ptr<Mesh> MakeExtrusion(const std::vector<Vec2>& profileIn, float depth, Axis axis) {
  MeshWriter w("Extrusion");
  std::vector<Vec2> profile = WithoutClosingPoint(profileIn);
  if (profile.size() < 3) return w.Finish();
  // The wall normals below point outwards only for a counter-clockwise outline.
  if (SignedArea(profile) < 0) std::reverse(profile.begin(), profile.end());
  const float h = depth * 0.5f;
  const Vec3 axisDir = FromProfile(axis, 0, 0, 1);

  Vec2 lo = profile[0], hi = profile[0];
  for (const Vec2& p : profile) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // The lower limit avoids dividing by zero when the profile has no width or no height.
  const Vec2 span = glm::max(hi - lo, Vec2(1e-6f));

  // Caps.
  const std::vector<uint32_t> tris = TriangulatePolygon(profile);
  // Both caps reuse one triangulation; Triangle flips whichever cap would face inwards. They have
  // their own vertices because their normals differ from the walls'.
  for (float side : {1.f, -1.f}) {
    const uint32_t base = uint32_t(w.mesh->positions.size());
    for (const Vec2& p : profile) w.Vertex(FromProfile(axis, p.x, p.y, side * h), axisDir * side, (p - lo) / span);
    for (size_t t = 0; t + 2 < tris.size(); t += 3)
      w.Triangle(base + tris[t], base + tris[t + 1], base + tris[t + 2], axisDir * side);
  }
  // Walls: one flat quad per profile edge.
  float perimeter = 0;
  for (size_t i = 0; i < profile.size(); ++i) perimeter += glm::distance(profile[i], profile[(i + 1) % profile.size()]);
  float run = 0;
  for (size_t i = 0; i < profile.size(); ++i) {
    const Vec2 p = profile[i], q = profile[(i + 1) % profile.size()];
    const Vec2 d = q - p;
    const float len = glm::length(d);
    // Also protects the divisions below: if every edge is this short, none reaches the division by
    // `perimeter`.
    if (len < 1e-7f) continue;
    const Vec3 n = glm::normalize(FromProfile(axis, d.y, -d.x, 0));  // outward for a CCW outline
    const float u0 = run / perimeter, u1 = (run + len) / perimeter;
    run += len;
    const uint32_t a = w.Vertex(FromProfile(axis, p.x, p.y, -h), n, {u0, 0});
    const uint32_t b = w.Vertex(FromProfile(axis, q.x, q.y, -h), n, {u1, 0});
    const uint32_t c = w.Vertex(FromProfile(axis, q.x, q.y, h), n, {u1, 1});
    const uint32_t e = w.Vertex(FromProfile(axis, p.x, p.y, h), n, {u0, 1});
    w.Quad(a, b, c, e, n);
  }
  return w.Finish();
}

namespace {

// Fields of a mesh description may be left out, but one that is there must be right: a mesh
// is one value, and a wrong field rejects all of it (Need::IfGiven).
constexpr int kMaxSegments = 1024;

std::shared_ptr<Mesh> RawMesh(FieldReader& r) {
  auto mesh = std::make_shared<Mesh>("Mesh");
  if (!r.List("positions", mesh->positions, Need::Required)) return nullptr;
  if (!r.List("normals", mesh->normals, Need::IfGiven)) mesh->normals.clear();
  if (!r.List("uvs", mesh->uvs, Need::IfGiven)) mesh->uvs.clear();
  if (!r.List("colors", mesh->colors, Need::IfGiven)) mesh->colors.clear();
  if (r.Has("indices")) {
    r.List("indices", mesh->indices, Need::Required);
  } else {
    // Without indices, each three positions in a row form a triangle: six positions give 0 1 2 and
    // 3 4 5.
    for (uint32_t i = 0; i < mesh->positions.size(); ++i) mesh->indices.push_back(i);
  }
  // Checked after all the lists are read, so one pass can report errors in several of them.
  if (r.rejected()) return nullptr;
  std::string why;
  // Must come before the normals are computed, which depends on indices that are in range. The
  // winding is taken as written, since MeshWriter plays no part here.
  if (!mesh->Validate(&why)) {
    r.Reject("", why);
    return nullptr;
  }
  if (mesh->normals.empty()) mesh->RecalculateNormals();
  mesh->MarkChanged();
  return mesh;
}

}  // namespace

std::shared_ptr<Mesh> ReadMesh(FieldReader& r) {
  if (!r.data().is_object()) {
    r.Reject("", "a mesh description must be a JSON object");
    return nullptr;
  }
  Axis axis = Axis::Y;
  const std::initializer_list<std::pair<std::string_view, Axis>> axes = {
      {"x", Axis::X}, {"y", Axis::Y}, {"z", Axis::Z}};
  // Axis and segments are read before the shape is known, so a wrong value rejects even a box,
  // which uses neither.
  r.Choice("axis", axis, axes, Need::IfGiven);
  int segments = 16;
  r.Int("segments", segments, 3, kMaxSegments, Need::IfGiven);

  std::shared_ptr<Mesh> mesh;
  if (r.Has("shape")) {
    std::string shape;
    r.String("shape", shape, Need::Required);
    if (shape == "box") {
      Vec3 size(1), center(0);
      r.Vec3("size", size, Need::IfGiven);
      r.Vec3("center", center, Need::IfGiven);
      // Here and in the other shapes, a builder runs only once its parameters have been accepted.
      if (!r.rejected()) mesh = MakeBox(size, center);
    } else if (shape == "plane") {
      Vec2 size(1);
      int subdivisions = 1;
      r.Vec2("size", size, Need::IfGiven);
      r.Int("subdivisions", subdivisions, 1, kMaxSegments, Need::IfGiven);
      if (!r.rejected()) mesh = MakePlane(size, subdivisions);
    } else if (shape == "cylinder") {
      float radius = 0.5f, height = 1;
      r.Float("radius", radius, Need::IfGiven);
      r.Float("height", height, Need::IfGiven);
      if (!r.rejected()) mesh = MakeCylinder(radius, height, segments, axis);
    } else if (shape == "lathe") {
      std::vector<Vec2> profile;
      bool smooth = true;
      if (r.List("profile", profile, Need::Required) && profile.size() < 2)
        r.Reject("profile", "a lathe's profile needs at least two [radius, height] points");
      r.Bool("smooth", smooth, Need::IfGiven);
      if (!r.rejected()) mesh = MakeLathe(profile, segments, axis, smooth);
    } else if (shape == "extrude") {
      std::vector<Vec2> profile;
      float depth = 1;
      // Asks whether the field is present, because `axis` holds Y both by default and when "y" was
      // written.
      const Axis extrudeAxis = r.Has("axis") ? axis : Axis::X;  // extrusions go across by default
      if (r.List("profile", profile, Need::Required) && profile.size() < 3)
        r.Reject("profile", "an extrusion's profile needs at least three points");
      r.Float("depth", depth, Need::IfGiven);
      if (!r.rejected()) mesh = MakeExtrusion(profile, depth, extrudeAxis);
    } else if (!r.rejected()) {
      // Reached only if nothing was rejected earlier, so a "shape" that could not be read is not
      // reported a second time as unknown.
      r.Reject("shape", "unknown shape \"" + shape + "\" (box, plane, cylinder, lathe or extrude)");
    }
  } else if (r.Has("positions")) {
    mesh = RawMesh(r);
  } else {
    r.Reject("", "a mesh needs a \"shape\" or a \"positions\" list");
  }
  if (!mesh || r.rejected()) return nullptr;
  Color c;
  if (r.Color("color", c, Need::IfGiven)) {
    // Has to wait for the finished mesh, as one colour per vertex is needed. It replaces any
    // "colors" list given with raw arrays.
    mesh->colors.assign(mesh->positions.size(), c);
    mesh->MarkChanged();
  }
  // A wrong colour discards the mesh even though its geometry was built.
  return r.rejected() ? nullptr : mesh;
}

std::shared_ptr<Mesh> MeshFromJson(const nlohmann::json& j, std::string* error) {
  ContentErrors errors;
  FieldReader r(j, errors, "mesh", "mesh");
  auto mesh = ReadMesh(r);
  if (error) {
    // Cleared first, so a caller's old text does not survive a success. Several errors are joined
    // as "first; second".
    error->clear();
    for (const std::string& e : errors.errors()) *error += (error->empty() ? "" : "; ") + e;
  }
  return mesh;
}

}  // namespace rl
