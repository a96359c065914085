// test_mesh_dent.cpp — DentMesh: the push around a point, its falloff, the bound on repeated
// dents, and what it leaves alone.
#include <gtest/gtest.h>

#include "platform/render/mesh.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_dent.h"

namespace rl {
namespace {

// A 2 m cube cut into small faces (plane grid on each side is not needed: a subdivided plane).
std::shared_ptr<Mesh> Panel() { return MakePlane({2, 2}, 20); }

std::shared_ptr<Mesh> CopyOf(const Mesh& m) {
  auto c = std::make_shared<Mesh>("copy");
  c->positions = m.positions;
  c->normals = m.normals;
  c->indices = m.indices;
  c->MarkChanged();
  return c;
}

TEST(MeshDent, PushesInAroundThePointWithAFalloffAndLeavesTheRestAlone) {
  auto original = Panel();
  auto mesh = CopyOf(*original);
  const uint64_t version = mesh->version();
  const DentResult r = DentMesh(*mesh, *original, {0, 0, 0}, {0, -0.1f, 0}, 0.5f, 0.3f);
  EXPECT_GT(r.movedVertices, 10);
  EXPECT_NEAR(r.deepest, 0.1f, 1e-4f);
  EXPECT_GT(mesh->version(), version);
  for (size_t i = 0; i < mesh->positions.size(); ++i) {
    const Vec3 o = original->positions[i];
    const Vec3 p = mesh->positions[i];
    const float d = glm::length(Vec3(o.x, 0, o.z));
    EXPECT_FLOAT_EQ(p.x, o.x);
    EXPECT_FLOAT_EQ(p.z, o.z);
    if (d >= 0.5f) {
      EXPECT_FLOAT_EQ(p.y, o.y) << "outside the radius at " << d;
    } else {
      EXPECT_LE(p.y, o.y);
      EXPECT_GE(p.y, o.y - 0.1f - 1e-5f);
    }
  }
  // Deeper near the point than half way out.
  auto depthAt = [&](float x) {
    for (size_t i = 0; i < mesh->positions.size(); ++i)
      if (std::abs(original->positions[i].x - x) < 1e-4f && std::abs(original->positions[i].z) < 1e-4f)
        return original->positions[i].y - mesh->positions[i].y;
    return -1.f;
  };
  EXPECT_NEAR(depthAt(0), 0.1f, 1e-4f);
  EXPECT_GT(depthAt(0), depthAt(0.3f));
  EXPECT_GT(depthAt(0.3f), 0.f);
  // The dent's face normals lean away from straight up.
  bool tilted = false;
  for (size_t i = 0; i < mesh->normals.size(); ++i) tilted |= mesh->normals[i].y < 0.999f;
  EXPECT_TRUE(tilted);
  for (const Vec3& n : mesh->normals) EXPECT_NEAR(glm::length(n), 1.f, 1e-4f);
}

TEST(MeshDent, RepeatedDentsDeepenUpToTheLimitAndNoFurther) {
  auto original = Panel();
  auto mesh = CopyOf(*original);
  float last = 0;
  for (int hit = 0; hit < 10; ++hit) {
    const DentResult r = DentMesh(*mesh, *original, {0.1f, 0, 0}, {0, -0.05f, 0}, 0.6f, 0.2f);
    EXPECT_GE(r.deepest + 1e-6f, last);
    last = r.deepest;
  }
  EXPECT_NEAR(last, 0.2f, 1e-4f);
  for (size_t i = 0; i < mesh->positions.size(); ++i)
    EXPECT_LE(glm::length(mesh->positions[i] - original->positions[i]), 0.2f + 1e-5f);
}

TEST(MeshDent, NothingMovesForAPointOutOfReachOrBadArguments) {
  auto original = Panel();
  auto mesh = CopyOf(*original);
  struct Case {
    Vec3 point;
    float radius, maxOffset;
  } cases[] = {{{0, 2, 0}, 0.5f, 0.2f}, {{0, 0, 0}, 0, 0.2f}, {{0, 0, 0}, 0.5f, 0}};
  for (const Case& c : cases) {
    const uint64_t version = mesh->version();
    EXPECT_EQ(DentMesh(*mesh, *original, c.point, {0, -0.1f, 0}, c.radius, c.maxOffset).movedVertices, 0);
    EXPECT_EQ(mesh->version(), version);
  }
  auto other = MakeBox({1, 1, 1});  // a different vertex count
  EXPECT_EQ(DentMesh(*mesh, *other, {0, 0, 0}, {0, -0.1f, 0}, 0.5f, 0.2f).movedVertices, 0);
  EXPECT_EQ(mesh->positions, original->positions);
}

}  // namespace
}  // namespace rl
