// test_static_batcher.cpp — merging static renderers by material and cell, splitting long
// triangles, leaving alone what cannot be merged, and drawing the same picture of the world.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/static_batcher.h"
#include "render_test_util.h"

namespace rl {
namespace {

// Builds small worlds of static renderers under one root, runs StaticBatcher::Batch on them and
// compares the outcome with what went in. Add gives each mesh a child object of its own, and
// Batches later finds the merged renderers by walking the same root. The tests look in turn at how
// renderers are grouped and switched off, at the geometry of cut triangles, and at how much is
// drawn before and after.
class Batching : public ::testing::Test {
 protected:
  MeshRenderer* Add(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m, const Vec3& at) {
    GameObject* o = r.scene().CreateObject(name, root);
    o->transform().SetLocalPosition(at);
    return o->AddComponent<MeshRenderer>(std::move(mesh), std::move(m));
  }
  // Goes by the start of the object's name: rfind with position 0 can match only at the front. The
  // originals stay under the root after batching, so the name is what tells the two kinds apart
  // here.
  std::vector<MeshRenderer*> Batches() const {
    std::vector<MeshRenderer*> all, out;
    root->GetComponentsInChildren(all);
    for (MeshRenderer* m : all)
      if (m->gameObject()->name().rfind("StaticBatch", 0) == 0) out.push_back(m);
    return out;
  }

  // Has to stay ahead of root, because members are initialised in declaration order and root is
  // created from r's scene.
  test::RenderEngine r;
  GameObject* root = r.scene().CreateObject("world");
  std::shared_ptr<Material> grey = std::make_shared<Material>("grey", "Lit");
  std::shared_ptr<Material> red = std::make_shared<Material>("red", "Lit");
};

TEST_F(Batching, MergesByMaterialAndCellAndDisablesTheOriginals) {
  // A raised root makes world space and root space differ, so a pose that is dropped or applied
  // twice shows up in the height check below.
  root->transform().SetLocalPosition({0, 1, 0});
  MeshRenderer* a = Add("a", MakeBox(Vec3(1)), grey, {2, 0, 2});
  MeshRenderer* b = Add("b", MakeBox(Vec3(1)), grey, {5, 0, 5});
  // Same cell as a and b but another material, so it must end up in a batch of its own.
  Add("c", MakeBox(Vec3(1)), red, {2, 0, 5});
  Add("far", MakeBox(Vec3(1)), grey, {25, 0, 2});  // another 10 m cell
  MeshRenderer* glass = Add("glass", MakeBox(Vec3(1)), std::make_shared<Material>("glass", "Glass"), {0, 0, 0});
  MeshRenderer* moving = Add("moving", MakeBox(Vec3(1)), grey, {1, 0, 1});

  const StaticBatchResult res = StaticBatcher::Batch(
      *root, {.cellSize = 10, .maxEdge = 0, .exclude = [&](const MeshRenderer& m) { return &m == moving; }});
  // a, b, c and far are merged; glass and moving are left out.
  EXPECT_EQ(res.renderersMerged, 4);
  EXPECT_EQ(res.batches, 3) << "grey near, red near, grey far";
  // A box has 6 faces of 2 triangles, so four boxes give 48.
  EXPECT_EQ(res.triangles, 4 * 12);
  EXPECT_FALSE(a->enabled());
  EXPECT_FALSE(b->enabled());
  EXPECT_TRUE(glass->enabled()) << "see-through surfaces keep their own back-to-front draws";
  EXPECT_TRUE(moving->enabled());

  const std::vector<MeshRenderer*> batches = Batches();
  ASSERT_EQ(batches.size(), 3u);
  for (MeshRenderer* m : batches) {
    // Grey has two batches, and the triangle count picks the near one: two boxes make 24, while
    // the far cell holds a single box with 12.
    if (m->sharedMaterial() != grey || m->mesh->triangleCount() != 24) continue;
    // The two grey boxes of the first cell, where they stood in the world.
    const Bounds w = m->worldBounds();
    // The boxes reach 0.5 m from their centres: a at x 2 starts at 1.5, b at z 5 ends at 5.5, and
    // with the root at height 1 the bottom lies at 0.5.
    EXPECT_NEAR(w.min.x, 1.5f, 1e-5);
    EXPECT_NEAR(w.max.z, 5.5f, 1e-5);
    EXPECT_NEAR(w.min.y, 0.5f, 1e-5) << "kept in the root's space, drawn at its pose";
  }
}

TEST_F(Batching, SplitsLongTrianglesIntoTheirCells) {
  Add("ground", MakePlane(Vec2(40, 40)), grey, {0, 0, 0});
  const StaticBatchResult res = StaticBatcher::Batch(*root, {.cellSize = 20, .maxEdge = 5});
  EXPECT_EQ(res.renderersMerged, 1);
  // The plane runs from -20 to 20 on both axes, which gives two cells each way.
  EXPECT_EQ(res.batches, 4) << "a 40 m plane over four 20 m cells";
  float area = 0, longest = 0;
  for (MeshRenderer* m : Batches()) {
    const Mesh& mesh = *m->mesh;
    std::string why;
    EXPECT_TRUE(mesh.Validate(&why)) << why;
    const Bounds b = m->worldBounds();
    // Each cell has the plane's own border on one side, so pieces can overhang only on the inner
    // side, and by less than one 5 m edge.
    EXPECT_LE(b.size().x, 20.f + 5.f) << "a cell holds only triangles centred in it";
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      const Vec3 p0 = mesh.positions[mesh.indices[t]], p1 = mesh.positions[mesh.indices[t + 1]],
                 p2 = mesh.positions[mesh.indices[t + 2]];
      // The cross product serves two checks: half its length is the triangle's area, and its
      // direction follows the winding, so a flipped piece gives a negative y.
      const Vec3 n = glm::cross(p1 - p0, p2 - p0);
      area += 0.5f * glm::length(n);
      EXPECT_GT(n.y, 0) << "the pieces face up like the plane";
      longest = std::max({longest, glm::distance(p0, p1), glm::distance(p1, p2), glm::distance(p2, p0)});
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(mesh.normals[mesh.indices[t + size_t(k)]].y, 1, 1e-5);
    }
  }
  // 40 by 40 m. Gaps between the pieces would lower the sum and overlaps would raise it.
  EXPECT_NEAR(area, 1600, 0.5) << "the same surface, cut up";
  EXPECT_LE(longest, 5.f + 1e-3f);
}

TEST_F(Batching, TheBatchedWorldCullsByCell) {
  // The posts stand at z 15, 45, 75 and so on to 285, in the middle of successive 30 m cells.
  for (int i = 0; i < 10; ++i) Add("post", MakeBox(Vec3(1)), grey, {15, 0, float(i) * 30 + 15});  // one in each cell
  GameObject* eye = r.scene().CreateObject("cam");
  eye->transform().SetLocalPosition({15, 0, 0});
  auto* cam = eye->AddComponent<Camera>();
  cam->clearFlags = CameraClear::SolidColor;
  // From z 0 this reaches the posts at 15 and 45 but not the one at 75.
  cam->farClipPlane = 50;
  NullRenderer renderer;
  renderer.countDraws = true;
  renderer.Render();
  // Read before batching, since Batch disables the original renderers and the next Render brings
  // new figures.
  const int before = renderer.stats().triangles;
  StaticBatcher::Batch(*root, {.cellSize = 30, .maxEdge = 0});
  renderer.Render();
  EXPECT_EQ(renderer.stats().triangles, before) << "only the posts in view are drawn, as before";
  // Keeps the comparison above from passing with nothing drawn in either frame.
  EXPECT_GT(before, 0);
  EXPECT_EQ(renderer.stats().meshRenderers, 2) << "the two cells within the far clip";
}

}  // namespace
}  // namespace rl
