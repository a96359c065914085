// test_world_picture.cpp — painting a map's scenery from above: what covers what, turned
// pieces, zone labels, missing templates, and the Freeroam world's picture.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "gameplay/map/world_picture.h"
#include "platform/engine/resources.h"
#include "platform/render/texture.h"

namespace redline {
namespace {

class WorldPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/redline-picture-XXXXXX";
    root = mkdtemp(tmpl);
    std::filesystem::create_directories(root / "Maps");
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  void Write(const std::string& path, const std::string& json) { std::ofstream(root / (path + ".json")) << json; }
  // The picture's colour at a world point (x, z), as 0..255 red, green, blue.
  static std::array<int, 3> At(const WorldPicture& p, float x, float z) {
    const int px = int((x - p.min.x) / p.metresPerPixel), py = int((z - p.min.y) / p.metresPerPixel);
    const rl::Color c = p.texture->GetPixel(px, py);
    return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)};
  }
  std::filesystem::path root;
};

TEST_F(WorldPictureTest, HigherPiecesCoverLowerOnesAndTurnedBoxesKeepTheirFootprint) {
  // Ground 100 x 100 m (grey), a road (dark) across it, a tall red box standing on the road
  // and a low blue box turned 90 degrees (10 m along x once turned), lamp glow left out.
  Write("Maps/T", R"({"name": "T", "children": [
    {"name": "cityParent", "children": [
      {"name": "Ground", "components": [{"type": "StaticGeometry", "material": "MapMaterials/world",
        "quads": [-50, -50, 50, 50, 0.01, 0.5, 0.5, 0.5,   -50, -5, 50, 5, 0.03, 0.2, 0.2, 0.2]}]},
      {"name": "Solid", "position": [20, 0, 0], "components": [{"type": "StaticGeometry", "material": "MapMaterials/world",
        "boxes": [0, 10, 0, 6, 20, 6, 0, 1, 0, 0,   -40, 0.5, 30, 2, 1, 10, 90, 0, 0, 1]}]},
      {"name": "Glow", "components": [{"type": "StaticGeometry", "material": "MapMaterials/lampGlow",
        "quads": [-50, -50, 50, 50, 5, 1, 1, 0]}]}]}]})");
  rl::Resources resources(root);
  auto p = WorldPicture::Build(resources, {"Maps/T", "Maps/Missing"}, 1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->texture->width(), 100);
  EXPECT_EQ(p->texture->height(), 100);
  EXPECT_EQ(p->pieces, 4u) << "the glow is not painted";

  const std::array<int, 3> grey{128, 128, 128}, road{51, 51, 51}, red{255, 0, 0}, blue{0, 0, 255};
  EXPECT_EQ(At(*p, -30, -30), grey);
  EXPECT_EQ(At(*p, 0, 0), road);
  EXPECT_EQ(At(*p, 20, 0), red) << "the box stands on the road and covers it; its object's position moves it";
  EXPECT_EQ(At(*p, 20, 2), red);
  EXPECT_EQ(At(*p, 20, 4), road);
  EXPECT_EQ(At(*p, 20, 8), grey);
  // The turned box: 10 m along x, 2 m along z around (-20, 30).
  EXPECT_EQ(At(*p, -16, 30), blue);
  EXPECT_EQ(At(*p, -20, 33), grey);

  // North is up: z grows with the rows, and ToUv says the same.
  EXPECT_NEAR(p->ToUv(-50, -50).x, 0, 1e-5);
  EXPECT_NEAR(p->ToUv(50, 50).y, 1, 1e-5);
  ASSERT_EQ(p->zones.size(), 1u);
  EXPECT_EQ(p->zones[0].name, "CITY");
  EXPECT_NEAR(p->zones[0].centre.x, 0, 1e-4);
}

TEST_F(WorldPictureTest, NothingToPaintGivesNoPicture) {
  Write("Maps/Empty", R"({"name": "Empty", "children": [{"name": "Sun"}]})");
  Write("Maps/Broken", R"({"name": "Broken", "components": [{"type": "StaticGeometry", "quads": "not a list"}]})");
  rl::Resources resources(root);
  EXPECT_EQ(WorldPicture::Build(resources, {"Maps/Empty", "Maps/Broken", "Maps/Missing"}), nullptr);
  EXPECT_EQ(WorldPicture::Build(resources, {}), nullptr);
}

TEST(WorldPictureFreeroam, CoversTheWholeWorldWithItsFourZones) {
  rl::Resources resources(REDLINE_SOURCE_CONTENT_DIR);
  auto p = WorldPicture::Freeroam(resources);
  ASSERT_NE(p, nullptr);
  // The world's edge walls stand round x -700..1500, z -1100..1500.
  EXPECT_LE(p->min.x, -700);
  EXPECT_GE(p->max.x, 1500);
  EXPECT_LE(p->min.y, -1100);
  EXPECT_GE(p->max.y, 1500);
  EXPECT_EQ(p->texture->width(), 1101) << "2 m a pixel";
  EXPECT_EQ(p->texture->height(), 1301);
  std::vector<std::string> names;
  for (const auto& z : p->zones) names.push_back(z.name);
  EXPECT_EQ(names, (std::vector<std::string>{"CITY", "AIRPORT", "PORT", "OFF-ROAD"}));
  EXPECT_EQ(resources.Load<rl::Texture>(WorldPicture::kSpriteName), p->texture) << "sprites find it by name";
  EXPECT_EQ(WorldPicture::Freeroam(resources), p) << "painted once a process";
}

}  // namespace
}  // namespace redline
