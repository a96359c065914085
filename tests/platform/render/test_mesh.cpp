// test_mesh.cpp — mesh bookkeeping and the low-poly builders: closed shapes face outwards
// (their signed volume is positive and right), bounds, triangulation, JSON descriptions.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/render/mesh.h"
#include "platform/render/mesh_builders.h"
#include "render_test_util.h"

namespace rl {
namespace {

// Volume enclosed by the triangles (divergence theorem). Positive only when every face's front,
// the side cross(b - a, c - a) points to, is outside.
float SignedVolume(const Mesh& m) {
  // Each triangle spans a tetrahedron with the origin, of signed volume dot(a, cross(b, c)) / 6.
  // For (1,0,0), (0,1,0), (0,0,1) that is 1/6. On a closed shape the parts outside it cancel, so
  // the position of the origin does not matter. On an open one it does. The sum is a double to
  // keep rounding small over many triangles.
  double v = 0;
  // Written as i + 2 < size so that an empty list gives 0 and a leftover one or two indices are
  // not read.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return float(v);
}

// Share of triangles whose stored vertex normals lean the same way as the face.
float NormalAgreement(const Mesh& m) {
  // Counts corners, not triangles: a box of 12 triangles gives a total of 36.
  int agree = 0, total = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
    const Vec3 face = glm::cross(b - a, c - a);
    for (int k = 0; k < 3; ++k) {
      ++total;
      // Only the sign matters, so face is left unnormalised. A triangle without area has a zero
      // face vector and counts as disagreeing.
      if (glm::dot(face, m.normals[m.indices[i + k]]) > 0) ++agree;
    }
  }
  // An empty mesh scores 0 and so fails the checks against 0.99 instead of passing them. Up to 100
  // corners, a single wrong normal is enough to fail.
  return total ? float(agree) / total : 0.f;
}

float PolygonArea(const std::vector<Vec2>& p) {
  // Shoelace formula; the modulo joins the last point to the first. For (0,0), (2,0), (2,1), (0,1)
  // the terms are 0, 2, 2, 0 and the area is 2. The absolute value makes the winding irrelevant.
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
  return std::abs(a) * 0.5f;
}

// A low car's side silhouette (forward z, up y): concave at the windscreen and the wheel arches.
const std::vector<Vec2> kCarSide = {{-2.1f, 0.25f}, {-0.9f, 0.25f}, {-0.9f, 0.55f}, {-0.4f, 0.55f}, {-0.4f, 0.25f},
                                    {1.1f, 0.25f},  {1.1f, 0.55f},  {1.6f, 0.55f},  {1.6f, 0.25f},  {2.1f, 0.3f},
                                    {2.1f, 0.7f},   {0.9f, 0.8f},   {0.3f, 1.25f},  {-1.2f, 1.25f}, {-2.0f, 0.8f}};

TEST(MeshBuilders, ClosedShapesFaceOutwardWithTheRightVolumeAndBounds) {
  constexpr float kPi = 3.14159265f;
  const int seg = 12;
  // The volumes are those of the 12-sided prism and not of a true cylinder. Here 0.5 * 12 * sin(30
  // degrees) = 3, and a radius of 0.5 scales that by 0.25.
  const float prism = 0.5f * seg * std::sin(2 * kPi / seg);  // area of a unit-radius 12-gon
  // Profile points are (distance from the axis, position along it).
  const std::vector<Vec2> tyre = {{0.2f, -0.1f}, {0.33f, -0.1f}, {0.35f, 0},
                                  {0.33f, 0.1f}, {0.2f, 0.1f},   {0.2f, -0.1f}};
  struct Row {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    float volume;
    Vec3 min, max;
    size_t triangles;
  };
  // A cylinder has 2 * seg side triangles and seg in each cap. An extrusion of n points has 2n
  // side triangles and n - 2 in each cap: the square gives 8 + 4 = 12, the 15-point car side 30 +
  // 26 = 56. Profile axes depend on the extrusion axis: (z, y) along x, (x, z) along y and (x, y)
  // along z. The car outline is passed reversed to show that either winding yields an
  // outward-facing solid.
  const Row rows[] = {
      {"box", MakeBox({1, 2, 3}, {0, 1, 0}), 6.f, {-0.5f, 0, -1.5f}, {0.5f, 2, 1.5f}, 12},
      {"cylinder y", MakeCylinder(0.5f, 2, seg), prism * 0.25f * 2, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 4 * seg},
      {"cylinder x (a wheel)",
       MakeCylinder(0.5f, 0.3f, seg, Axis::X),
       prism * 0.25f * 0.3f,
       {-0.15f, -0.5f, -0.5f},
       {0.15f, 0.5f, 0.5f},
       4 * seg},
      {"flat lathe",
       MakeLathe({{0, -1}, {1, -1}, {1, 1}, {0, 1}}, seg, Axis::Y, false),
       prism * 2,
       {-1, -1, -1},
       {1, 1, 1},
       4 * seg},
      {"extruded square along y",
       MakeExtrusion({{0, 0}, {2, 0}, {2, 1}, {0, 1}}, 3, Axis::Y),
       6.f,
       {0, -1.5f, 0},
       {2, 1.5f, 1},
       12},
      {"car side along x (clockwise outline)",
       MakeExtrusion(std::vector<Vec2>(kCarSide.rbegin(), kCarSide.rend()), 1.8f, Axis::X),
       PolygonArea(kCarSide) * 1.8f,
       {-0.9f, 0.25f, -2.1f},
       {0.9f, 1.25f, 2.1f},
       2 * (kCarSide.size() - 2) + 2 * kCarSide.size()},
      {"front silhouette along z",
       MakeExtrusion({{-1, 0}, {1, 0}, {0.6f, 1}, {-0.6f, 1}}, 4, Axis::Z),
       1.6f * 4,
       {-1, 0, -2},
       {1, 1, 2},
       12},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Mesh& m = *row.mesh;
    std::string why;
    EXPECT_TRUE(m.Validate(&why)) << why;
    // The tolerance is relative, 0.006 for the box of volume 6. An inside-out box would give -6.
    EXPECT_NEAR(SignedVolume(m), row.volume, row.volume * 1e-3f);
    EXPECT_EQ(m.triangleCount(), row.triangles);
    EXPECT_NEAR(glm::distance(m.bounds().min, row.min), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(m.bounds().max, row.max), 0.f, 1e-4f);
    EXPECT_GT(NormalAgreement(m), 0.99f);
    EXPECT_EQ(m.uvs.size(), m.positions.size());
  }
  // An open lathe (a tyre's tread and walls) is still drawn from the outside.
  auto t = MakeLathe(tyre, 16, Axis::X);
  // Only the sign is checked here, with no expected volume.
  EXPECT_GT(SignedVolume(*t), 0.f);
  EXPECT_GT(NormalAgreement(*t), 0.99f);
}

TEST(MeshBuilders, PlaneFacesUpAndSubdivides) {
  for (int n : {1, 3}) {
    auto p = MakePlane({4, 2}, n);
    EXPECT_EQ(p->triangleCount(), size_t(2 * n * n));
    // The count shows that neighbouring cells share vertices: n = 3 needs 16, where separate quads
    // would need 36.
    EXPECT_EQ(p->vertexCount(), size_t((n + 1) * (n + 1)));
    for (size_t i = 0; i + 2 < p->indices.size(); i += 3) {
      const Vec3 a = p->positions[p->indices[i]], b = p->positions[p->indices[i + 1]],
                 c = p->positions[p->indices[i + 2]];
      // The y of the face vector is positive only if the triangle's front looks up.
      EXPECT_GT(glm::cross(b - a, c - a).y, 0.f);
    }
    EXPECT_EQ(p->bounds().size(), Vec3(4, 0, 2));
  }
}

TEST(MeshBuilders, TriangulationCoversConcaveOutlinesExactly) {
  struct Row {
    const char* name;
    std::vector<Vec2> polygon;
  };
  const Row rows[] = {
      {"car side", kCarSide},
      {"L shape, clockwise", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}},
      {"triangle", {{0, 0}, {1, 0}, {0, 1}}},
      {"comb", {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto tris = TriangulatePolygon(row.polygon);
    // A simple polygon of n points splits into n - 2 triangles, so the car side gives 13 triangles
    // and 39 indices.
    ASSERT_EQ(tris.size(), 3 * (row.polygon.size() - 2));
    float area = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
      const Vec2 a = row.polygon[tris[i]], b = row.polygon[tris[i + 1]], c = row.polygon[tris[i + 2]];
      // Twice the signed area, positive for counter-clockwise. The L shape goes in clockwise, so
      // the output winding must not follow the input's.
      const float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
      EXPECT_GT(twice, 0.f) << "triangle " << i / 3 << " is not counter-clockwise";
      area += twice * 0.5f;
    }
    // Filled notches would show here: the comb covers 5 + 3 * 2 = 11, and its two gaps would add
    // 4.
    EXPECT_NEAR(area, PolygonArea(row.polygon), 1e-4f);
  }
  // Fewer than three points enclose nothing and give an empty list.
  EXPECT_TRUE(TriangulatePolygon({{0, 0}, {1, 1}}).empty());
}

TEST(Mesh, AppendTransformAndValidate) {
  auto car = MakeBox({2, 1, 4}, {0, 0.5f, 0});
  auto wheel = MakeCylinder(0.35f, 0.25f, 8, Axis::X);
  // Measured now, because the Append calls below change car.
  const float boxVolume = SignedVolume(*car), wheelVolume = SignedVolume(*wheel);
  // One sub-mesh covers the whole box, so there is a last one for Append to extend.
  car->submeshes = {{0, uint32_t(car->indices.size())}};
  const uint64_t v = car->version();
  // A mirrored copy (the other side's wheel) must not come out inside out.
  car->Append(*wheel, glm::translate(Mat4(1), Vec3(1, 0.35f, 1.3f)));
  car->Append(*wheel, glm::scale(glm::translate(Mat4(1), Vec3(-1, 0.35f, 1.3f)), Vec3(-1, 1, 1)));
  EXPECT_GT(car->version(), v);
  // A mirrored wheel with its winding left alone would count as -wheelVolume and cancel the other
  // wheel, leaving just the box.
  EXPECT_NEAR(SignedVolume(*car), boxVolume + 2 * wheelVolume, 1e-3f);
  EXPECT_EQ(car->subMesh(0).indexCount, car->indices.size());  // the last sub-mesh grew
  // The left wheel is centred at x = -1 and is 0.25 wide, so it reaches 0.125 past the box. Append
  // must therefore refresh the bounds too.
  EXPECT_NEAR(car->bounds().min.x, -1.125f, 1e-4f);
  std::string why;
  EXPECT_TRUE(car->Validate(&why)) << why;

  // Transform mirrors as well here and must likewise keep the faces outward, or the volume would
  // change sign.
  car->Transform(glm::scale(Mat4(1), Vec3(1, 1, -1)));
  EXPECT_NEAR(SignedVolume(*car), boxVolume + 2 * wheelVolume, 1e-3f);

  struct Broken {
    const char* what;
    std::function<void(Mesh&)> damage;
    const char* reason;
  };
  // Each reason is a fragment that Validate's message must contain, so rewording those messages
  // means changing this table.
  const Broken cases[] = {
      {"index past the end", [](Mesh& m) { m.indices.back() = 999; }, "past the last vertex"},
      {"half a triangle", [](Mesh& m) { m.indices.pop_back(); }, "multiple of 3"},
      {"short normals", [](Mesh& m) { m.normals.pop_back(); }, "normals"},
      {"sub-mesh too long",
       [](Mesh& m) {
         m.submeshes = {{0, uint32_t(m.indices.size() + 3)}};
       },
       "sub-mesh"},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh box for each case, so that one kind of damage cannot hide another.
    auto m = MakeBox(Vec3(1));
    c.damage(*m);
    EXPECT_FALSE(m->Validate(&why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

TEST(Mesh, RecalculatedNormalsPointOutOfASmoothShape) {
  auto m = MakeLathe({{0, -1}, {0.7f, -0.7f}, {1, 0}, {0.7f, 0.7f}, {0, 1}}, 16);
  // Replaces the normals that the builder stored, so the checks below judge this calculation.
  m->RecalculateNormals();
  // Every vertex a triangle uses gets a normal leaning out of the shape (the shape is round
  // around the origin, so out is along the position).
  std::vector<bool> used(m->positions.size(), false);
  // A vertex that no triangle uses has no face to take a normal from, so it is left out of the
  // checks.
  for (uint32_t i : m->indices) used[i] = true;
  int checked = 0;
  for (size_t i = 0; i < m->positions.size(); ++i)
    if (used[i]) {
      EXPECT_GT(glm::dot(m->normals[i], m->positions[i]), 0.f) << i;
      EXPECT_NEAR(glm::length(m->normals[i]), 1.f, 1e-4f);
      ++checked;
    }
  // Guards against passing by checking nothing: five profile points around 16 segments give about
  // 80 vertices.
  EXPECT_GT(checked, 60);
}

TEST(Mesh, JsonDescriptions) {
  using nlohmann::json;
  struct Row {
    const char* text;
    size_t triangles;  // 0: the description is wrong
    const char* error;
  };
  // The third check below the table picks the coloured triangle as rows[5], so new rows belong
  // after it. Without "indices" the positions are taken three at a time. The lathe has two profile
  // edges that each touch the axis, giving one triangle per segment: 2 * 6 = 12.
  const Row rows[] = {
      {R"({"shape": "box", "size": [2, 1, 4], "center": [0, 0.5, 0]})", 12, ""},
      {R"({"shape": "plane", "size": [10, 10], "subdivisions": 2})", 8, ""},
      {R"({"shape": "cylinder", "radius": 0.3, "height": 0.2, "segments": 10, "axis": "x"})", 40, ""},
      {R"({"shape": "lathe", "profile": [[0, 0], [1, 0], [0, 1]], "segments": 6, "smooth": false})", 12, ""},
      {R"({"shape": "extrude", "profile": [[0, 0], [4, 0], [4, 1], [0, 2]], "depth": 3, "axis": "y"})", 12, ""},
      {R"({"positions": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "color": [1, 0, 0, 1]})", 1, ""},
      {R"({"positions": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "indices": [0, 1, 5]})", 0, "past the last vertex"},
      {R"({"shape": "sphere"})", 0, "unknown shape"},
      {R"({"shape": "box", "size": [1, 1]})", 0, "size"},
      {R"({"shape": "cylinder", "axis": "w"})", 0, "axis"},
      {R"({"shape": "extrude", "profile": [[0, 0], [1, 1]]})", 0, "three points"},
      {R"({"vertices": []})", 0, "shape"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    std::string error;
    auto m = MeshFromJson(json::parse(row.text), &error);
    if (row.triangles == 0) {
      EXPECT_EQ(m, nullptr);
      // A refused description must give null and also say why.
      EXPECT_NE(error.find(row.error), std::string::npos) << error;
    } else {
      ASSERT_NE(m, nullptr) << error;
      EXPECT_EQ(m->triangleCount(), row.triangles);
      // Holds for the bare positions too, which bring no normals of their own.
      EXPECT_EQ(m->normals.size(), m->positions.size());
    }
  }
  auto coloured = MeshFromJson(json::parse(rows[5].text));
  ASSERT_NE(coloured, nullptr);
  // The single "color" is spread over every vertex. at() throws if the list is too short instead
  // of reading past its end.
  EXPECT_EQ(coloured->colors.at(2), (Color{1, 0, 0, 1}));
}

TEST(Mesh, LoadedByResourcePath) {
  test::ScratchContent content;
  content.Write("Meshes/ramp.json", R"({"shape": "extrude", "profile": [[0, 0], [6, 0], [6, 1.5]], "depth": 4})");
  content.Write("Meshes/bad.json", R"({"shape": "cone"})");
  test::RenderEngine r(content.root());
  auto ramp = r.engine.resources().Load<Mesh>("Meshes/ramp");
  ASSERT_NE(ramp, nullptr);
  // The full path serves as the name, unlike a material's.
  EXPECT_EQ(ramp->name(), "Meshes/ramp");
  EXPECT_NEAR(ramp->bounds().size().z, 6.f, 1e-5f);  // the profile's first axis is forward (z)
  EXPECT_NEAR(ramp->bounds().size().x, 4.f, 1e-5f);  // extruded across x
  EXPECT_EQ(r.engine.resources().Load<Mesh>("Meshes/bad"), nullptr);
  EXPECT_EQ(r.engine.resources().Load<Mesh>("Meshes/none"), nullptr);
}

}  // namespace
}  // namespace rl
