// test_decal_triangles.cpp — the receiver triangles a projector's volume reaches.
#include "platform/render/decal_triangles.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/render/mesh.h"
#include "platform/render/mesh_builders.h"

namespace rl {
namespace {

// A projector's clip cube taken to an axis-aligned box from `lo` to `hi`.
Mat4 BoxFromClip(const Vec3& lo, const Vec3& hi) {
  return glm::translate(Mat4(1), (lo + hi) * 0.5f) * glm::scale(Mat4(1), (hi - lo) * 0.5f);
}

TEST(DecalTriangles, PicksTheTrianglesTheProjectorsBoxMeets) {
  // A 20 m plane of 20 x 20 cells, two triangles each, lying in x and z.
  auto plane = MakePlane({20, 20}, 20);
  ASSERT_EQ(plane->triangleCount(), 800u);
  DecalTriangles pick;
  std::vector<uint32_t> out;

  struct Case {
    const char* what;
    Vec3 lo, hi;
    bool picked;
    size_t triangles;
  };
  const Case cases[] = {
      {"a 1.2 m box inside one cell", {0.2f, -1, 0.2f}, {0.8f, 1, 0.8f}, true, 2},
      {"a box over the corner of four cells", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true, 8},
      {"a box beside the plane", {30, -1, 30}, {31, 1, 31}, true, 0},
      {"a box above it", {-1, 2, -1}, {1, 3, 1}, true, 0},
      {"a box round all of it: draw the mesh whole", {-11, -1, -11}, {11, 1, 11}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pick.Select(plane, BoxFromClip(c.lo, c.hi), out), c.picked);
    EXPECT_EQ(out.size(), c.triangles * 3);
    for (uint32_t i : out) {
      ASSERT_LT(i, plane->positions.size());
      const Vec3& p = plane->positions[i];
      // Every vertex picked belongs to a triangle within a cell of the box.
      EXPECT_GE(p.x, c.lo.x - 1.01f);
      EXPECT_LE(p.x, c.hi.x + 1.01f);
    }
  }
  EXPECT_EQ(pick.meshCount(), 1u);
}

TEST(DecalTriangles, FollowsAChangedMeshAndForgetsAGoneOne) {
  auto plane = MakePlane({2, 2}, 2);
  DecalTriangles pick;
  std::vector<uint32_t> out;
  const Mat4 corner = BoxFromClip({-0.9f, -1, -0.9f}, {-0.1f, 1, -0.1f});
  ASSERT_TRUE(pick.Select(plane, corner, out));
  EXPECT_EQ(out.size(), 2u * 3);
  // The mesh moved far off: its triangles are made again and none is reached.
  for (Vec3& p : plane->positions) p += Vec3(100, 0, 0);
  plane->MarkChanged();
  ASSERT_TRUE(pick.Select(plane, corner, out));
  EXPECT_TRUE(out.empty());

  // A degenerate projector (a volume of no finite size) draws the mesh whole.
  Mat4 flat(1);
  flat[3][3] = 0;
  EXPECT_FALSE(pick.Select(plane, flat, out));
  EXPECT_FALSE(pick.Select(nullptr, corner, out));

  plane.reset();
  pick.Prune();
  EXPECT_EQ(pick.meshCount(), 0u);
}

}  // namespace
}  // namespace rl
