// test_static_mesh_merger.cpp — faces gathered by group and cell: shared corners, named cells,
// cutting of long faces, and groups kept apart.
#include "platform/render/static_mesh_merger.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "render_test_util.h"

namespace rl {
namespace {

// A flat square on the ground, x0..x0+size by z0..z0+size, facing up.
std::vector<StaticVertex> Square(float x0, float z0, float size) {
  std::vector<StaticVertex> v(4);
  // This order makes the face point up: the first edge runs along +x and the second along -z, and
  // their cross product is +y. Reversing it would turn the square over.
  const Vec3 corners[4] = {{x0, 0, z0 + size}, {x0 + size, 0, z0 + size}, {x0 + size, 0, z0}, {x0, 0, z0}};
  for (int i = 0; i < 4; ++i) v[size_t(i)].position = corners[i];
  return v;
}

class Merging : public ::testing::Test {
 protected:
  test::RenderEngine r;
  GameObject* root = r.scene().CreateObject("world");
  StaticGroup grey{std::make_shared<Material>("grey", "Lit")};
  // Emit calls this with the material's name and the cell's x and z, so the grey group in cell 2,0
  // becomes "grey 2,0".
  std::function<std::string(const std::string&, long, long)> name = [](const std::string& m, long x, long z) {
    return m + " " + std::to_string(x) + "," + std::to_string(z);
  };
};

TEST_F(Merging, UncutSquaresKeepTheirCornersSharedAndNamedCellsHoldWholePieces) {
  StaticMeshMerger merger(10);
  merger.AddInCell(grey, Square(1, 1, 3), 0, 0);
  // It spans x 8 to 14 with its centre at 11, so Add would have put it in cell 1,0. AddInCell
  // takes the cell it is given instead.
  merger.AddInCell(grey, Square(8, 1, 6), 0, 0);  // reaches into the next cell, kept with its piece
  // The centre is at x 22.5 and z 2.5; divided by 10 and rounded down, that is cell 2,0.
  merger.Add(grey, Square(21, 1, 3));             // by its centre: cell 2,0
  const auto batches = merger.Emit(*root, name);
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].object->name(), "grey 0,0");
  EXPECT_EQ(batches[1].object->name(), "grey 2,0");
  const Mesh& first = *batches[0].object->GetComponent<MeshRenderer>()->mesh;
  // Two squares of four corners. Giving each of the four triangles its own corners would make 12.
  EXPECT_EQ(first.positions.size(), 8u) << "four corners a square";
  EXPECT_EQ(first.triangleCount(), 4u);
  EXPECT_EQ(batches[0].triangles, 4u);
  EXPECT_EQ(root->childCount(), 2u);
  // Emit hands over what was gathered, so calling it again without new faces creates no second set
  // of objects under the root.
  EXPECT_TRUE(merger.Emit(*root, name).empty()) << "emptied by the first Emit";
}

TEST_F(Merging, LongFacesAreCutAndThePiecesGoToTheCellsOfTheirCentres) {
  StaticMeshMerger merger(10, 2.5f);
  // 20 m sides: each triangle's longest edge, the 28.3 m diagonal, is cut into 12 pieces.
  merger.Add(grey, Square(0, 0, 20));
  const auto batches = merger.Emit(*root, name);
  ASSERT_EQ(batches.size(), 4u) << "a 20 m square over four 10 m cells";
  size_t triangles = 0;
  for (const auto& b : batches) {
    triangles += b.triangles;
    const Mesh& m = *b.object->GetComponent<MeshRenderer>()->mesh;
    const Bounds bounds = m.bounds();
    // A piece belongs to the cell of its centre and may stick out past the border, but by less
    // than its longest edge, which is 28.3 / 12, about 2.36 m.
    EXPECT_GE(bounds.min.x, b.cellX * 10.f - 2.5f);
    EXPECT_LE(bounds.max.x, b.cellX * 10.f + 12.5f);
    for (const Vec3& n : m.normals) EXPECT_NEAR(n.y, 1.f, 1e-4f);
  }
  // Cutting every edge into 12 turns one triangle into 12 * 12 = 144 smaller ones, so the square's
  // two triangles give 288.
  EXPECT_EQ(triangles, 2u * 12 * 12);

  // A named cell keeps every piece of a cut face.
  StaticMeshMerger named(10, 2.5f);
  // Cell 5,5 lies well away from the square, so a single batch can come out only if the given cell
  // overrides the centres of the pieces.
  named.AddInCell(grey, Square(0, 0, 20), 5, 5);
  const auto one = named.Emit(*root, name);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].triangles, 2u * 12 * 12);
}

TEST_F(Merging, MaterialsLayersAndShadowFlagsKeepTheirOwnMeshes) {
  StaticMeshMerger merger;
  StaticGroup red{std::make_shared<Material>("red", "Lit")};
  // The copies share grey's material pointer and differ in one field each, so a separate mesh can
  // only be due to that field.
  StaticGroup noShadow = grey;
  noShadow.castShadows = false;
  StaticGroup otherLayer = grey;
  otherLayer.layer = 5;
  // grey comes first and last with other groups in between, so its second square must find the
  // earlier group again. Five squares thus end in four batches.
  for (const StaticGroup* g : {&grey, &red, &noShadow, &otherLayer, &grey}) merger.Add(*g, Square(0, 0, 1));
  const auto batches = merger.Emit(*root, name);
  ASSERT_EQ(batches.size(), 4u);
  int casting = 0, onLayer5 = 0;
  for (const auto& b : batches) {
    const MeshRenderer* mr = b.object->GetComponent<MeshRenderer>();
    casting += mr->castShadows;
    onLayer5 += b.object->layer() == 5;
    // Singles out the plain grey batch: noShadow and otherLayer use the same material and fail on
    // one of the other two conditions.
    if (mr->sharedMaterial() == grey.material && mr->castShadows && b.object->layer() == 0) {
      EXPECT_EQ(b.triangles, 4u) << "the two grey squares together";
    }
  }
  // grey, red and otherLayer cast shadows; only noShadow does not.
  EXPECT_EQ(casting, 3);
  EXPECT_EQ(onLayer5, 1);
}

}  // namespace
}  // namespace rl
