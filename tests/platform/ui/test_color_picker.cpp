// test_color_picker.cpp — HSB to and from RGB, and the colour picker dragged through the input
// router: the hue strip and the saturation-brightness square report what is under the pointer,
// clamped, keep their thumbs there, and SetColor places the thumbs without reporting.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/input/input_router.h"
#include "platform/render/texture.h"
#include "platform/tween/engine_test_util.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/hsb_color.h"
#include "platform/ui/sprite.h"

namespace rl {
namespace {

void ExpectColor(const Color& got, const Color& want) {
  EXPECT_NEAR(got.r, want.r, 1e-4f);
  EXPECT_NEAR(got.g, want.g, 1e-4f);
  EXPECT_NEAR(got.b, want.b, 1e-4f);
  EXPECT_NEAR(got.a, want.a, 1e-4f);
}

TEST(HsbColor, ConvertsTheHexconeBothWays) {
  struct Case {
    HsbColor hsb;
    Color rgb;
  };
  const Case cases[] = {
      {{0, 1, 1, 1}, {1, 0, 0, 1}},
      {{1.f / 6, 1, 1, 0.5f}, {1, 1, 0, 0.5f}},
      {{1.f / 3, 1, 1, 1}, {0, 1, 0, 1}},
      {{0.5f, 1, 1, 1}, {0, 1, 1, 1}},
      {{2.f / 3, 1, 1, 1}, {0, 0, 1, 1}},
      {{5.f / 6, 1, 1, 1}, {1, 0, 1, 1}},
      {{0, 0, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}},
      {{0.0833333f, 0.5f, 0.8f, 0.25f}, {0.8f, 0.6f, 0.4f, 0.25f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hsb.h << " " << c.hsb.s << " " << c.hsb.b);
    ExpectColor(c.hsb.ToRgb(), c.rgb);
    const HsbColor back = HsbColor::FromRgb(c.rgb);
    EXPECT_NEAR(back.h, c.hsb.h, 1e-4f);
    EXPECT_NEAR(back.s, c.hsb.s, 1e-4f);
    EXPECT_NEAR(back.b, c.hsb.b, 1e-4f);
    EXPECT_NEAR(back.a, c.hsb.a, 1e-4f);
  }
  // Hue 1 is red again; black and greys have no hue or saturation; out-of-range input clamps.
  ExpectColor(HsbColor(1, 1, 1).ToRgb(), {1, 0, 0, 1});
  const HsbColor black = HsbColor::FromRgb({0, 0, 0, 1});
  EXPECT_EQ(black.h, 0);
  EXPECT_EQ(black.s, 0);
  EXPECT_EQ(black.b, 0);
  ExpectColor(HsbColor(-0.5f, 2, 3, 7).ToRgb(), {1, 0, 0, 1});
  EXPECT_NEAR(HsbColor::FromRgb({2, -1, -1, 1}).s, 1, 1e-6f);
}

// The square's image at its top-right corner: the pure hue (texels hold 8 bits a channel).
void ExpectTopRight(ColorPicker* picker, const Color& want) {
  const int last = SaturationBrightnessSquare::kSize - 1;
  const Color got = picker->square()->image->GetPixel(last, last);
  EXPECT_NEAR(got.r, want.r, 0.01f);
  EXPECT_NEAR(got.g, want.g, 0.01f);
  EXPECT_NEAR(got.b, want.b, 0.01f);
}

class ColorPickerTest : public testing::EngineTest {
 protected:
  ColorPickerTest() : router(engine) {
    // A 300 x 300 square at (100, 100)-(400, 400), the strip at (100, 420)-(400, 450).
    picker = ColorPicker::Create(scene(), engine.resources(), nullptr, "Picker", Anchor::TopLeft, {100, 100},
                                 {300, 300}, 30, 20);
    picker->onHue = [this](float h) { hues.push_back(h); };
    picker->onSaturationBrightness = [this](float s, float b) { squares.push_back({s, b}); };
    picker->onRelease = [this] { ++releases; };
  }
  Vec2 Thumb(GameObject* thumb) { return thumb->GetComponent<Sprite>()->offset(); }

  InputRouter router;
  ColorPicker* picker = nullptr;
  std::vector<float> hues;
  std::vector<Vec2> squares;
  int releases = 0;
};

TEST_F(ColorPickerTest, DraggingTheSquareReportsSaturationRightAndBrightnessUp) {
  ASSERT_TRUE(router.PointerDown(PointerId::Mouse(), {175, 175}));  // a quarter in, a quarter down
  EXPECT_TRUE(picker->pressing());
  ASSERT_EQ(squares.size(), 1u);
  EXPECT_NEAR(squares[0].x, 0.25f, 1e-4f);
  EXPECT_NEAR(squares[0].y, 0.75f, 1e-4f);
  // Held past the corner it stays at the edge.
  router.PointerMove(PointerId::Mouse(), {900, 700});
  EXPECT_NEAR(squares.back().x, 1, 1e-6f);
  EXPECT_NEAR(squares.back().y, 0, 1e-6f);
  EXPECT_NEAR(Thumb(picker->square()->thumb.get()).x, 300, 1e-3f);
  EXPECT_NEAR(Thumb(picker->square()->thumb.get()).y, 300, 1e-3f);
  router.PointerUp(PointerId::Mouse(), {250, 250});
  EXPECT_FALSE(picker->pressing());
  EXPECT_EQ(releases, 1);
  EXPECT_NEAR(picker->color().s, 0.5f, 1e-4f);
  EXPECT_NEAR(picker->color().b, 0.5f, 1e-4f);
  EXPECT_TRUE(hues.empty());
}

TEST_F(ColorPickerTest, DraggingTheStripReportsTheHueAndTintsTheSquare) {
  ASSERT_TRUE(router.PointerDown(PointerId::Mouse(), {200, 435}));  // a third along
  ASSERT_EQ(hues.size(), 1u);
  EXPECT_NEAR(hues[0], 1.f / 3, 1e-4f);
  ExpectTopRight(picker, {0, 1, 0, 1});
  router.PointerMove(PointerId::Mouse(), {0, 435});
  EXPECT_EQ(hues.back(), 0);
  router.PointerUp(PointerId::Mouse(), {0, 435});
  EXPECT_EQ(releases, 1);
  EXPECT_TRUE(squares.empty());
}

TEST_F(ColorPickerTest, TwoFingersHoldTheStripAndTheSquareEachTheirOwn) {
  const PointerId a = PointerId::Finger(1, 10), b = PointerId::Finger(1, 11);
  ASSERT_TRUE(router.PointerDown(a, {100, 435}));  // the strip's left end
  ASSERT_TRUE(router.PointerDown(b, {400, 100}));  // the square's top-right corner
  EXPECT_TRUE(picker->hueStrip()->pressing());
  EXPECT_TRUE(picker->square()->pressing());
  router.PointerMove(a, {250, 600});  // off the strip, still its finger: half-way along
  EXPECT_NEAR(hues.back(), 0.5f, 1e-4f);
  router.PointerMove(b, {250, 250});
  EXPECT_NEAR(squares.back().x, 0.5f, 1e-4f);
  EXPECT_NEAR(squares.back().y, 0.5f, 1e-4f);
  router.PointerUp(a, {250, 600});
  EXPECT_FALSE(picker->hueStrip()->pressing());
  EXPECT_TRUE(picker->pressing()) << "the square is still held";
  router.PointerCancel(b);
  EXPECT_FALSE(picker->pressing());
  EXPECT_EQ(releases, 2);
}

TEST_F(ColorPickerTest, SetColorPlacesTheThumbsWithoutReporting) {
  picker->SetColor(HsbColor(0.5f, 0.2f, 0.9f, 0.4f));
  EXPECT_NEAR(Thumb(picker->hueStrip()->thumb.get()).x, 150, 1e-3f);
  EXPECT_NEAR(Thumb(picker->square()->thumb.get()).x, 60, 1e-3f);
  EXPECT_NEAR(Thumb(picker->square()->thumb.get()).y, 30, 1e-3f);
  ExpectTopRight(picker, {0, 1, 1, 1});
  EXPECT_NEAR(picker->color().a, 0.4f, 1e-6f);
  EXPECT_TRUE(hues.empty());
  EXPECT_TRUE(squares.empty());
  // A hidden picker takes no presses.
  picker->gameObject()->SetActive(false);
  EXPECT_FALSE(router.PointerDown(PointerId::Mouse(), {175, 175}));
  EXPECT_TRUE(squares.empty());
}

TEST_F(ColorPickerTest, TheImagesRunTheRightWay) {
  auto hue = engine.resources().Load<Texture>(ColorPicker::kHueImage);
  ASSERT_TRUE(hue);
  EXPECT_NEAR(hue->GetPixel(0, 0).r, 1, 0.01f);  // red at the left
  EXPECT_NEAR(hue->GetPixel(0, 0).g, 0, 0.02f);
  EXPECT_NEAR(hue->GetPixel(85, 0).g, 1, 0.02f);  // green a third along
  // The square: white at the top left, the hue at the top right, black all along the bottom
  // (rows run bottom up), painted again for a new hue only.
  picker->SetColor(HsbColor(2.f / 3, 1, 1));
  auto image = picker->square()->image;
  ASSERT_TRUE(image);
  const int last = SaturationBrightnessSquare::kSize - 1;
  ExpectTopRight(picker, {0, 0, 1, 1});
  const Color white = image->GetPixel(0, last), black = image->GetPixel(last, 0);
  EXPECT_GT(white.r + white.g + white.b, 2.97f);
  EXPECT_LT(black.r + black.g + black.b, 0.01f);
  const uint64_t version = image->version();
  picker->SetColor(HsbColor(2.f / 3, 0.2f, 0.3f));
  EXPECT_EQ(image->version(), version) << "same hue, same image";
  picker->SetColor(HsbColor(0.1f, 0.2f, 0.3f));
  EXPECT_GT(image->version(), version);
}

}  // namespace
}  // namespace rl
