// test_ui_tile_map.cpp — which tiles the UI covers and which changed, as rectangles.
#include "platform/ui/ui_tile_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/render/render_texture.h"
#include "platform/ui/ui_renderer_batch.h"

namespace rl {
namespace {

constexpr int kT = UiTileMap::kTile;
static_assert(kT == 16, "the rectangles below are worked out for 16-pixel tiles");

// A list of axis-aligned quads, one batch each, in the given order.
struct Quad {
  float x0, y0, x1, y1;
  Color color = Color::White();
  std::shared_ptr<Texture> image = nullptr;
};

UiDrawList ListOf(const std::vector<Quad>& quads) {
  UiDrawList list;
  for (const Quad& q : quads) {
    const uint32_t base = uint32_t(list.vertices.size());
    for (Vec2 p : {Vec2(q.x0, q.y0), Vec2(q.x1, q.y0), Vec2(q.x1, q.y1), Vec2(q.x0, q.y1)}) {
      UiVertex v;
      v.position = p;
      v.uv = v.local = Vec2(0);
      v.color = q.color;
      list.vertices.push_back(v);
    }
    UiBatch b;
    b.image = q.image;
    b.firstIndex = uint32_t(list.indices.size());
    b.indexCount = 6;
    list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    list.batches.push_back(b);
    ++list.quads;
  }
  return list;
}

int Area(const std::vector<UiPixelRect>& rects) {
  int a = 0;
  for (const UiPixelRect& r : rects) a += r.area();
  return a;
}

bool Overlap(const UiPixelRect& a, const UiPixelRect& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

TEST(UiTileMap, CoversTheQuadsTilesInRectanglesThatDoNotOverlap) {
  UiTileMap map;
  // An L of two quads and a lone one in the far corner, in a window that is not a whole
  // number of tiles.
  map.Update(ListOf({{10, 10, 100, 40}, {10, 40, 40, 120}, {630, 350, 640, 360}}), 640, 360);
  const auto& covered = map.covered();
  // Tiles: the first quad 0..6 x 0..2, the second 0..2 x 2..7 (three shared), the lone one
  // 39 x 21..22 (cut at the window's edge).
  EXPECT_EQ(Area(covered), (7 * 3 + 3 * 5) * kT * kT + kT * (360 - 21 * kT));
  for (size_t i = 0; i < covered.size(); ++i)
    for (size_t j = i + 1; j < covered.size(); ++j) EXPECT_FALSE(Overlap(covered[i], covered[j])) << i << " " << j;
  for (const UiPixelRect& r : covered) {
    EXPECT_LE(r.x1, 640);
    EXPECT_LE(r.y1, 360);
  }
  EXPECT_EQ(map.dirty(), covered) << "the first frame draws everything it covers";
}

TEST(UiTileMap, OnlyTilesWhoseQuadsChangedAreDirty) {
  UiTileMap map;
  const std::vector<Quad> still = {{0, 0, 64, 64}, {320, 0, 352, 32}, {0, 320, 32, 352}};
  map.Update(ListOf(still), 640, 360);
  map.Update(ListOf(still), 640, 360);
  EXPECT_TRUE(map.dirty().empty()) << "nothing changed";
  EXPECT_EQ(Area(map.covered()), 64 * 64 + 2 * 32 * 32);

  struct Case {
    const char* what;
    std::vector<Quad> next;
    std::vector<UiPixelRect> dirty;
  };
  const Case cases[] = {
      {"a colour", {{0, 0, 64, 64}, {320, 0, 352, 32, {1, 0, 0, 1}}, {0, 320, 32, 352}}, {{320, 0, 352, 32}}},
      {"a move within its tile", {{0, 0, 64, 64}, {321, 0, 351, 32}, {0, 320, 32, 352}}, {{320, 0, 352, 32}}},
      {"a quad more, over another",
       {{0, 0, 64, 64}, {320, 0, 352, 32}, {0, 320, 32, 352}, {40, 40, 50, 50}},
       {{32, 32, 64, 64}}},
      {"a quad gone: its tiles are no longer covered, the rest stays", {{0, 0, 64, 64}, {0, 320, 32, 352}}, {}},
      {"the drawing order", {{320, 0, 352, 32}, {0, 0, 64, 64}, {0, 320, 32, 352}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiTileMap m;
    m.Update(ListOf(still), 640, 360);
    m.Update(ListOf(c.next), 640, 360);
    EXPECT_EQ(m.dirty(), c.dirty);
  }
  // Reordering quads that do not share a tile changes no tile's picture.
}

TEST(UiTileMap, EverythingIsDirtyAfterInvalidateOrANewWindowSizeAndRenderTargetsAlways) {
  UiTileMap map;
  const std::vector<Quad> still = {{0, 0, 64, 64}};
  map.Update(ListOf(still), 640, 360);
  map.Invalidate();
  map.Update(ListOf(still), 640, 360);
  EXPECT_EQ(Area(map.dirty()), 64 * 64);
  map.Update(ListOf(still), 1280, 720);
  EXPECT_EQ(Area(map.dirty()), 64 * 64);
  map.Update(ListOf(still), 1280, 720);
  EXPECT_TRUE(map.dirty().empty());

  // A render target's pixels change without its quad changing.
  auto target = std::make_shared<RenderTexture>(16, 16, false);
  const std::vector<Quad> live = {{0, 0, 64, 64}, {100, 100, 120, 120, Color::White(), target}};
  map.Update(ListOf(live), 1280, 720);
  map.Update(ListOf(live), 1280, 720);
  EXPECT_EQ(map.dirty(), (std::vector<UiPixelRect>{{96, 96, 128, 128}}));

  // An image whose pixels were replaced (a new version) is drawn again.
  auto image = std::make_shared<Texture>(4, 4);
  const std::vector<Quad> pictured = {{0, 0, 64, 64, Color::White(), image}};
  map.Update(ListOf(pictured), 1280, 720);
  map.Update(ListOf(pictured), 1280, 720);
  EXPECT_TRUE(map.dirty().empty());
  image->Apply();
  map.Update(ListOf(pictured), 1280, 720);
  EXPECT_EQ(Area(map.dirty()), 64 * 64);
}

TEST(UiTileMap, ManyScatteredChangesAreJoinedWithTheirNeighboursNotAcrossTheWindow) {
  // Changed tiles one apart along the top row, and one alone at the bottom right.
  std::vector<Quad> before, after;
  for (int i = 0; i < UiTileMap::kMaxDirtyRects + 2; ++i) {
    const float x = float(i * 2 * kT);
    before.push_back({x, 0, x + kT, float(kT)});
  }
  before.push_back({1280 - kT, 720 - kT, 1280, 720});
  for (Quad q : before) {
    q.color = {0, 0, 1, 1};
    after.push_back(q);
  }
  UiTileMap map;
  map.Update(ListOf(before), 1280, 720);
  map.Update(ListOf(after), 1280, 720);
  const auto& dirty = map.dirty();
  EXPECT_LE(dirty.size(), size_t(UiTileMap::kMaxDirtyRects));
  for (const Quad& q : after) {
    const UiPixelRect tile{int(q.x0), int(q.y0), int(q.x1), int(q.y1)};
    EXPECT_TRUE(std::any_of(
        dirty.begin(), dirty.end(),
        [&](const UiPixelRect& r) { return r.x0 <= tile.x0 && r.y0 <= tile.y0 && tile.x1 <= r.x1 && tile.y1 <= r.y1; }))
        << "every changed tile is drawn again: " << q.x0 << "," << q.y0;
  }
  // Nine changed tiles in six rectangles: three neighbours joined across the one clean tile
  // between each pair, and the far tile kept on its own.
  EXPECT_EQ(Area(dirty), (9 + 3) * kT * kT);
  EXPECT_TRUE(std::find(dirty.begin(), dirty.end(), UiPixelRect{1280 - kT, 720 - kT, 1280, 720}) != dirty.end());

  // A few changes stay apart.
  std::vector<Quad> few = before;
  few[0].color = few[3].color = {0, 0, 1, 1};
  map.Update(ListOf(before), 1280, 720);
  map.Update(ListOf(few), 1280, 720);
  EXPECT_EQ(map.dirty(), (std::vector<UiPixelRect>{{0, 0, kT, kT}, {6 * kT, 0, 7 * kT, kT}}));
}

TEST(UiTileMap, JoiningTakesThePairThatAddsTheFewestPixels) {
  struct Case {
    const char* what;
    std::vector<UiPixelRect> rects;
    size_t most;
    std::vector<UiPixelRect> joined;
  };
  const Case cases[] = {
      {"few enough: untouched", {{0, 0, 10, 10}, {50, 50, 60, 60}}, 2, {{0, 0, 10, 10}, {50, 50, 60, 60}}},
      {"the near pair, not the far one",
       {{0, 0, 10, 10}, {12, 0, 22, 10}, {200, 200, 210, 210}},
       2,
       {{0, 0, 22, 10}, {200, 200, 210, 210}}},
      {"down to one: the box around all", {{0, 0, 10, 10}, {90, 90, 100, 100}}, 1, {{0, 0, 100, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<UiPixelRect> rects = c.rects;
    UiTileMap::MergeDown(rects, c.most);
    EXPECT_EQ(rects, c.joined);
  }
}

TEST(UiTileMap, EachQuadsPixelsAreKnownByItsPlaceInTheList) {
  UiTileMap map;
  map.Update(ListOf({{10.5f, 20, 30, 40.2f}, {-50, -50, -10, -10}, {630, 350, 700, 400}}), 640, 360);
  ASSERT_EQ(map.quadBounds().size(), 3u);
  EXPECT_EQ(map.quadBounds()[0], (UiPixelRect{10, 20, 30, 41}));
  EXPECT_EQ(map.quadBounds()[1].area(), 0) << "outside the window";
  EXPECT_EQ(map.quadBounds()[2], (UiPixelRect{630, 350, 640, 360})) << "cut at the window's edge";
}

}  // namespace
}  // namespace rl
