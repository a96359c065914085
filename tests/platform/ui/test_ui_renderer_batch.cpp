// test_ui_renderer_batch.cpp — the UI's quads, built headless: placement in window pixels,
// colour and alpha, fills, the nine-sliced rounded panel, shapes, images and their batches,
// label glyphs, and rotation about the pivot.
#include "platform/ui/ui_renderer_batch.h"
#include "platform/ui/ui_renderer_shaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/engine/log.h"
#include "platform/render/texture.h"
#include "platform/tween/engine_test_util.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_atlas.h"
#include "test_text_fonts.h"

namespace rl {
namespace {

struct Box {
  Vec2 min{std::numeric_limits<float>::max()};
  Vec2 max{std::numeric_limits<float>::lowest()};
  void Add(const Vec2& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
};

class UiBatchTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    std::string error;
    fonts = test::SharedFonts(&error);
    ASSERT_NE(fonts, nullptr) << error;
    builder = std::make_unique<UiDrawListBuilder>(*fonts, shapes);
  }

  Sprite* AddSprite(const char* name, const std::string& sprite, Vec2 size, Vec2 offset = {0, 0},
                    GameObject* parent = nullptr) {
    GameObject* o = Make(name, parent);
    auto* s = o->AddComponent<Sprite>();
    s->SetSpriteName(sprite);
    s->SetSize(size);
    s->SetOffset(offset);
    return s;
  }

  Label* AddLabel(const char* name, const std::string& text, Vec2 size, float fontSize, GameObject* parent = nullptr) {
    GameObject* o = Make(name, parent);
    auto* l = o->AddComponent<Label>();
    l->SetText(text);
    l->SetSize(size);
    l->SetFontSize(fontSize);
    return l;
  }

  const UiDrawList& Build(Vec2 window = {1280, 720}) {
    const UiLayout layout(window);
    builder->Build(layout.DrawOrder(engine), layout, list);
    return list;
  }

  // The bounds of quads [first, first + count) in window pixels.
  Box Bounds(size_t first = 0, size_t count = std::numeric_limits<size_t>::max()) const {
    Box b;
    for (size_t q = first; q < std::min(list.quads, first + count); ++q)
      for (int i = 0; i < 4; ++i) b.Add(list.vertices[q * 4 + i].position);
    return b;
  }

  TextAtlas* fonts = nullptr;
  SpriteAtlas shapes;
  std::unique_ptr<UiDrawListBuilder> builder;
  UiDrawList list;
};

void ExpectNear(const Vec2& a, const Vec2& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
}

TEST_F(UiBatchTest, APlainSpriteCoversItsRectangleInWindowPixelsWithItsDrawnColour) {
  GameObject* panelObject = Make("Panel");
  panelObject->AddComponent<Panel>()->SetAlpha(0.5f);
  Sprite* s = AddSprite("Card", "white", {200, 100}, {100, 50}, panelObject);
  s->SetColor({1, 0, 0, 0.8f});

  Build({640, 360});  // half the reference size
  ASSERT_EQ(list.quads, 1u);
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].indexCount, 6u);
  EXPECT_EQ(list.batches[0].image, nullptr);
  // Centre (640 + 100, 360 + 50) reference = (370, 205) window; 100 x 50 window pixels.
  const Box b = Bounds();
  ExpectNear(b.min, {320, 180});
  ExpectNear(b.max, {420, 230});
  for (const UiVertex& v : list.vertices) {
    EXPECT_EQ(v.kind, float(UiQuadKind::Plain));
    EXPECT_EQ(v.color, (Color{1, 0, 0, 0.4f}));  // colour alpha x panel alpha
    EXPECT_EQ(v.radialFill, 1);
  }

  s->SetSpriteName("");  // no name draws the same plain rectangle
  Build({640, 360});
  EXPECT_EQ(list.quads, 1u);
  panelObject->GetComponent<Panel>()->SetAlpha(0);
  Build({640, 360});
  EXPECT_EQ(list.quads, 0u);
}

TEST_F(UiBatchTest, FillsCropFromTheDocumentedEdgeOrCutRadially) {
  struct Case {
    const char* name;
    FillDirection direction;
    bool invert;
    float fill;
    Vec2 min, max;  // window pixels expected
    float radial;
  };
  // The sprite covers (590, 335) .. (690, 385) in a 1280 x 720 window.
  const Case cases[] = {
      {"horizontal from the left", FillDirection::Horizontal, false, 0.5f, {590, 335}, {640, 385}, 1},
      {"horizontal from the right", FillDirection::Horizontal, true, 0.25f, {665, 335}, {690, 385}, 1},
      {"vertical from the bottom", FillDirection::Vertical, false, 0.5f, {590, 360}, {690, 385}, 1},
      {"vertical from the top", FillDirection::Vertical, true, 0.3f, {590, 335}, {690, 350}, 1},
      {"radial: the whole quad, cut per pixel", FillDirection::Radial360, false, 0.4f, {590, 335}, {690, 385}, 0.4f},
      {"full", FillDirection::Horizontal, false, 1.f, {590, 335}, {690, 385}, 1},
  };
  Sprite* s = AddSprite("Bar", "white", {100, 50});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s->SetFillDirection(c.direction);
    s->SetFillInvert(c.invert);
    s->SetFillAmount(c.fill);
    Build();
    ASSERT_EQ(list.quads, 1u);
    const Box b = Bounds();
    ExpectNear(b.min, c.min);
    ExpectNear(b.max, c.max);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(UiVariantRadial(list.batches[0].variant), c.radial < 1) << "radial cuts are drawn by their own variant";
    for (const UiVertex& v : list.vertices) {
      EXPECT_FLOAT_EQ(v.radialFill, c.radial);
      EXPECT_EQ(v.radialSign, c.invert ? -1.f : 1.f);
      // Local coordinates say where in the whole sprite each corner lies.
      ExpectNear(v.local, (v.position - Vec2(590, 335)) / Vec2(100, 50));
    }
  }
  s->SetFillAmount(0);
  Build();
  EXPECT_EQ(list.quads, 0u);

  // A shape keeps its soft margin on the sides not cut.
  s->SetSpriteName("circle");
  s->SetFillDirection(FillDirection::Horizontal);
  s->SetFillInvert(false);
  s->SetFillAmount(0.5f);
  Build();
  ASSERT_EQ(list.quads, 1u);
  const Box b = Bounds();
  EXPECT_LT(b.min.x, 590);
  EXPECT_LT(b.min.y, 335);
  EXPECT_GT(b.max.y, 385);
  EXPECT_NEAR(b.max.x, 640, 1e-3f);
}

TEST_F(UiBatchTest, RoundedPanelsAreNineSlicedSoCornersKeepTheirSize) {
  const float corner = UiDrawListBuilder::kRoundedCornerRadius;
  AddSprite("Wide", "rounded", {400, 100}, {0, -200});
  Build();
  ASSERT_EQ(list.quads, 9u);
  const SpriteShape* shape = shapes.Find("rounded");
  ASSERT_NE(shape, nullptr);
  const float margin = SpriteAtlas::kMargin * corner / shape->cornerTexels;
  // The top-left slice: from outside the margin to the corner's end; its texels the cell's corner.
  const Box topLeft = Bounds(0, 1);
  ExpectNear(topLeft.min, Vec2(440 - margin, 110 - margin));
  ExpectNear(topLeft.max, Vec2(440 + corner, 110 + corner));
  EXPECT_EQ(list.vertices[0].uv, Vec2(shape->x, shape->y));
  EXPECT_NEAR(list.vertices[2].uv.x, shape->x + SpriteAtlas::kMargin + shape->cornerTexels, 1e-3f);
  const Box all = Bounds();
  ExpectNear(all.min, Vec2(440 - margin, 110 - margin));
  ExpectNear(all.max, Vec2(840 + margin, 210 + margin));
  for (const UiVertex& v : list.vertices) EXPECT_EQ(v.kind, float(UiQuadKind::Shape));

  // Small sprites get a smaller radius: no middle slices are left.
  scene().Find("Wide")->SetActive(false);
  AddSprite("Dot", "rounded", {20, 20});
  Build();
  EXPECT_EQ(list.quads, 4u);
  const Box dot = Bounds();
  EXPECT_NEAR(dot.max.x - dot.min.x, 20 + 2 * SpriteAtlas::kMargin * 10 / shape->cornerTexels, 1e-3f);
}

TEST_F(UiBatchTest, ShapesSampleTheirCellsAndOtherNamesAreImagesOrPlain) {
  Sprite* icon = AddSprite("Icon", "", {100, 100});
  for (const char* name : {"gear", "circle", "steering_wheel", "nitro"}) {
    SCOPED_TRACE(name);
    icon->SetSpriteName(name);
    Build();
    ASSERT_EQ(list.quads, 1u);
    const SpriteShape* shape = shapes.Find(name);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(list.vertices[0].kind, float(UiQuadKind::Shape));
    EXPECT_EQ(list.vertices[0].uv, Vec2(shape->x, shape->y));
    EXPECT_EQ(list.vertices[2].uv, Vec2(shape->x + SpriteAtlas::kCell, shape->y + SpriteAtlas::kCell));
  }

  auto carA = std::make_shared<Texture>(4, 4, Color::White());
  auto carB = std::make_shared<Texture>(4, 4, Color::White());
  int lookups = 0;
  builder->SetImageLookup([&](const std::string& name) -> std::shared_ptr<Texture> {
    ++lookups;
    if (name == "Thumbs/A") return carA;
    if (name == "Thumbs/B") return carB;
    return nullptr;
  });
  icon->gameObject()->SetActive(false);
  const char* order[] = {"white", "Thumbs/A", "rounded", "Thumbs/B", "no_such_sprite"};
  int depth = 0;
  for (const char* name : order) AddSprite(name, name, {50, 50})->SetDepth(depth++);
  ScopedLogCapture log;
  Build();
  Build();
  // One warning for the unknown name, however many frames draw it.
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const std::string& l) { return l.find("no_such_sprite") != std::string::npos; }),
            1);
  EXPECT_EQ(lookups, 3);  // answers are remembered: A, B and the unknown name, once each
  // A batch is a run of quads drawn by one program variant (and one image).
  struct Expected {
    UiQuadKind kind;
    std::shared_ptr<Texture> image;
    uint32_t indices;  // six a quad; the rounded box is nine
  };
  const Expected runs[] = {{UiQuadKind::Plain, nullptr, 6},
                           {UiQuadKind::Image, carA, 6},
                           {UiQuadKind::Shape, nullptr, 54},
                           {UiQuadKind::Image, carB, 6},
                           {UiQuadKind::Plain, nullptr, 6}};
  ASSERT_EQ(list.batches.size(), std::size(runs));
  size_t indices = 0;
  for (size_t i = 0; i < std::size(runs); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list.batches[i].variant, UiVariant(int(runs[i].kind), false));
    EXPECT_EQ(list.batches[i].image, runs[i].image);
    EXPECT_EQ(list.batches[i].indexCount, runs[i].indices);
    indices += list.batches[i].indexCount;
  }
  EXPECT_EQ(indices, list.indices.size());
  const size_t imageQuad = 1;
  EXPECT_EQ(list.vertices[imageQuad * 4].kind, float(UiQuadKind::Image));
  EXPECT_EQ(list.vertices[imageQuad * 4].uv, Vec2(0, 1));  // the image's top row is v = 1
  EXPECT_EQ(list.vertices.back().kind, float(UiQuadKind::Plain));
}

TEST_F(UiBatchTest, LabelGlyphsSitInsideTheRectangleAtTheDrawnSize) {
  Label* l = AddLabel("Title", "GARAGE", {400, 80}, 48);
  l->SetColor({1, 1, 0.5f, 0.5f});
  struct Case {
    Vec2 window;
    float scale;
  };
  const Case cases[] = {{{1280, 720}, 1}, {{1920, 1080}, 1.5f}, {{640, 360}, 0.5f}};
  float referenceHeight = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    Build(c.window);
    ASSERT_EQ(list.quads, 6u);
    EXPECT_EQ(list.glyphs, 6u);
    const Vec2 centre = c.window / 2.f;
    const Vec2 half = Vec2(200, 40) * c.scale;
    const Box b = Bounds();
    EXPECT_GE(b.min.x, centre.x - half.x);
    EXPECT_LE(b.max.x, centre.x + half.x);
    EXPECT_GE(b.min.y, centre.y - half.y);
    EXPECT_LE(b.max.y, centre.y + half.y);
    EXPECT_NEAR((b.min.x + b.max.x) / 2, centre.x, 3 * c.scale + 1);  // centred
    // Capitals are most of the font size tall, at every window size.
    const float height = (b.max.y - b.min.y) / c.scale;
    EXPECT_GT(height, 48 * 0.6f);
    EXPECT_LT(height, 48.f);
    if (c.scale == 1) referenceHeight = height;
    EXPECT_NEAR(height, referenceHeight, 2.f / c.scale);
    for (const UiVertex& v : list.vertices) {
      EXPECT_EQ(v.kind, float(UiQuadKind::Glyph));
      EXPECT_EQ(v.color, l->color());
    }
    // Unrotated glyphs start on whole pixels.
    EXPECT_EQ(list.vertices[0].position.x - std::floor(list.vertices[0].position.x), 0.f);
  }

  // The object's scale grows the text with it.
  Build();
  const float before = Bounds().max.x - Bounds().min.x;
  l->transform().SetLocalScale({2, 2, 1});
  Build();
  EXPECT_NEAR(Bounds().max.x - Bounds().min.x, 2 * before, 4);
}

TEST_F(UiBatchTest, ResizingLabelsGrowAboutTheirPivot) {
  Label* l = AddLabel("Cash", "12,500,000", {10, 10}, 30);
  l->SetOverflow(TextOverflow::ResizeFreely);
  l->SetAnchor(Anchor::Left, {100, 0});
  l->SetPivot({0, 0.5f});  // grows to the right of x = 100
  Build();
  const Box b = Bounds();
  EXPECT_GE(b.min.x, 99);
  EXPECT_LE(b.min.x, 104);
  EXPECT_NEAR(b.max.x - b.min.x, fonts->Measure("12,500,000", 30).x, 4);
  EXPECT_NEAR((b.min.y + b.max.y) / 2, 360, 6);
}

TEST_F(UiBatchTest, RotationTurnsWhatAnObjectDrawsAboutItsPivotAndCarriesItsChildren) {
  Sprite* s = AddSprite("Needle", "white", {100, 50});
  s->transform().SetLocalEulerAngles({0, 0, 90});  // a quarter turn counter-clockwise
  Build();
  ASSERT_EQ(list.quads, 1u);
  // Corner offsets from the pivot (640, 360): (dx, dy) becomes (dy, -dx) on screen.
  const Vec2 expected[4] = {{640 - 25, 360 + 50}, {640 - 25, 360 - 50}, {640 + 25, 360 - 50}, {640 + 25, 360 + 50}};
  for (int i = 0; i < 4; ++i) ExpectNear(list.vertices[i].position, expected[i], 1e-2f);

  // A child 100 px to the right turns with its parent: its centre ends up 100 px above.
  Sprite* child = AddSprite("Tip", "white", {10, 10}, {100, 0}, s->gameObject());
  (void)child;
  Build();
  ASSERT_EQ(list.quads, 2u);
  const Box tip = Bounds(1, 1);
  ExpectNear((tip.min + tip.max) / 2.f, {640, 260}, 1e-2f);
}

}  // namespace
}  // namespace rl
