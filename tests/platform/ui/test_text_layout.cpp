// test_text_layout.cpp — laying text out in a label's box: wrapping, alignment and the
// overflow modes (Shrink, Clamp, ResizeFreely, ResizeHeight).
#include "platform/ui/text_atlas_layout.h"

#include <gtest/gtest.h>

#include "platform/ui/text_atlas_utf8.h"
#include "test_text_fonts.h"

namespace rl {
namespace {

using Lines = std::vector<std::string>;

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    fonts = test::SharedFonts(&error);
    ASSERT_NE(fonts, nullptr) << error;
  }
  // Expected widths are measured with the loaded font, so the cases hold without pixel numbers
  // tied to one font.
  float W(const char* text, float size = 24) const { return fonts->Measure(text, size).x; }
  TextAtlas* fonts = nullptr;
};

TEST_F(TextLayoutTest, WrapsAtSpacesWhenTheNextWordWouldPassTheWidth) {
  struct Case {
    const char* name;
    const char* text;
    float width;  // box width
    Lines lines;
  };
  // Half a pixel of room keeps float rounding from wrapping a line that is meant to fit exactly.
  const float slack = 0.5f;
  // Each width is the measured width of the longest line that should fit. With W("BUY THIS") +
  // 0.5, adding CAR passes the limit and it moves down. The newline case gets twice the width it
  // needs, so only the newline can break it. At width 1 not even one character fits, yet each line
  // still takes one, so wrapping makes progress.
  const Case cases[] = {
      {"fits on one line", "BUY THIS CAR", W("BUY THIS CAR") + slack, {"BUY THIS CAR"}},
      {"breaks before the word that passes", "BUY THIS CAR", W("BUY THIS") + slack, {"BUY THIS", "CAR"}},
      {"one word a line", "BUY THIS CAR", W("THIS") + slack, {"BUY", "THIS", "CAR"}},
      {"spaces at a wrap are dropped", "BUY    THIS", W("THIS") + slack, {"BUY", "THIS"}},
      {"trailing spaces take no room", "BUY THIS   ", W("BUY THIS") + slack, {"BUY THIS"}},
      {"explicit newlines always break", "CASH\nGEMS", W("CASH GEMS") * 2, {"CASH", "GEMS"}},
      {"empty lines are kept", "A\n\nB", 500, {"A", "", "B"}},
      {"a long word breaks between characters", "NITROUS", W("NITR") + slack, {"NITR", "OUS"}},
      {"a box narrower than a character: one a line", "ABC", 1, {"A", "B", "C"}},
      {"no width: no wrapping", "BUY THIS CAR", 0, {"BUY THIS CAR"}},
      {"UTF-8 survives wrapping",
       "2 \xC3\x97 500 \xE2\x82\xAC",
       W("2 \xC3\x97 500") + slack,
       {"2 \xC3\x97 500", "\xE2\x82\xAC"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Lines lines = WrapText(*fonts, c.text, 24, c.width);
    EXPECT_EQ(lines, c.lines);
    // Skips the two cases whose lines may be wider than the box: width 1, where a single character
    // already passes it, and width 0, which turns wrapping off.
    if (c.width > 1) {
      for (const auto& l : lines) EXPECT_LE(W(l.c_str()), c.width + 0.01f) << l;
    }
  }
}

TEST_F(TextLayoutTest, LinesAlignInTheBoxAndTheBlockIsCentredVertically) {
  const Vec2 box(400, 200);
  for (TextAlignment a : {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right}) {
    SCOPED_TRACE(int(a));
    TextStyle style;
    style.fontSize = 30;
    style.alignment = a;
    // Clamp leaves the font size alone, so the metrics at 30 used below stay valid.
    style.overflow = TextOverflow::Clamp;
    const TextLayout t = LayOutText(*fonts, "GARAGE\nMAP", box, style);
    ASSERT_EQ(t.lines.size(), 2u);
    for (const LaidLine& l : t.lines) {
      const float expectedX = a == TextAlignment::Left    ? 0
                              : a == TextAlignment::Right ? box.x - l.width
                                                          : (box.x - l.width) / 2;
      EXPECT_NEAR(l.x, expectedX, 1e-3f);
    }
    // Ascent of the first line above its baseline, descent of the last below: centred.
    const float top = t.lines[0].baseline - fonts->Ascent(30);
    // The block is one font size plus one line height tall. If the line height were 35, that would
    // be 65 of the 200, with 67.5 left above and below.
    const float bottom = t.lines[1].baseline + fonts->Descent(30);
    EXPECT_NEAR(top, box.y - bottom, 1e-3f);
    EXPECT_NEAR(t.lines[1].baseline - t.lines[0].baseline, fonts->LineHeight(30), 1e-3f);
    // Glyph pens start at the line's left edge and run along its baseline.
    EXPECT_NEAR(t.glyphs.front().pen.x, t.lines[0].x, 1e-3f);
    // The newline yields no glyph: six for GARAGE and three for MAP, in reading order, so the
    // first six belong to the first line.
    EXPECT_EQ(t.glyphs.size(), DecodeUtf8("GARAGEMAP").size());
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(t.glyphs[i].pen.y, t.lines[0].baseline);
  }
}

TEST_F(TextLayoutTest, ShrinkFitsALongTextInANarrowLabel) {
  struct Case {
    const char* name;
    const char* text;
    Vec2 box;
  };
  const Case cases[] = {
      {"one long line in a short box", "UNLOCK EVERY CAR IN THE SHOWROOM", {180, 30}},
      {"a long word", "SUPERCHARGER", {90, 40}},
      {"a paragraph in a small panel", "Win three races in a row to earn the golden trophy and a bonus.", {200, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextStyle style;
    style.fontSize = 32;
    style.overflow = TextOverflow::Shrink;
    const TextLayout t = LayOutText(*fonts, c.text, c.box, style);
    EXPECT_FALSE(t.truncated);
    EXPECT_LT(t.fontSize, 32);
    EXPECT_GE(t.fontSize, style.minFontSize);
    EXPECT_LE(t.textSize.x, c.box.x + 0.01f);
    EXPECT_LE(t.textSize.y, c.box.y + 0.01f);
    // Shrink changes the font size and leaves the box as it was given.
    EXPECT_EQ(t.boxSize, c.box);
    for (const LaidLine& l : t.lines) {
      EXPECT_GE(l.x, -0.01f);
      EXPECT_LE(l.x + l.width, c.box.x + 0.01f);
    }
    // It shrank no more than it had to: a few percent larger no longer fits.
    TextStyle larger = style;
    // If 20 was chosen, 20.8 must overflow in at least one direction, so the search may stop at
    // most 4% short of the best size.
    larger.fontSize = t.fontSize * 1.04f;
    larger.overflow = TextOverflow::ResizeHeight;  // the same wrapping, nothing shrinks
    const TextLayout big = LayOutText(*fonts, c.text, c.box, larger);
    EXPECT_TRUE(big.textSize.y > c.box.y + 0.01f || big.textSize.x > c.box.x + 0.01f);
  }
  // Text that fits keeps its size; text that cannot fit at the smallest size says so.
  TextStyle style;
  // The overflow mode stays at its default, which shrinks, as the minimum size reached by the
  // second text shows.
  style.fontSize = 24;
  EXPECT_EQ(LayOutText(*fonts, "OK", {200, 40}, style).fontSize, 24);
  // Even the smallest size cannot fit a 3 x 3 box. The layout still comes back, at minFontSize and
  // flagged as truncated.
  const TextLayout hopeless = LayOutText(*fonts, "IMPOSSIBLE", {3, 3}, style);
  EXPECT_TRUE(hopeless.truncated);
  EXPECT_EQ(hopeless.fontSize, style.minFontSize);
}

TEST_F(TextLayoutTest, ClampDropsTheLinesBelowTheBox) {
  TextStyle style;
  style.fontSize = 20;
  style.overflow = TextOverflow::Clamp;
  const float lh = fonts->LineHeight(20);
  struct Case {
    float height;
    size_t lines;
  };
  // N lines need 20 + (N - 1) * lh, as the last one takes only the font size. A height of 21
  // therefore holds one line, and 5 holds less than one but keeps it. The extra 0.5 absorbs
  // rounding.
  const Case cases[] = {{20 + 2 * lh + 0.5f, 3}, {20 + lh + 0.5f, 2}, {21, 1}, {5, 1}};  // the first line always stays
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    const TextLayout t = LayOutText(*fonts, "ONE\nTWO\nTHREE\nFOUR", {300, c.height}, style);
    ASSERT_EQ(t.lines.size(), c.lines);
    // True in each case, since at most three of the four lines are kept.
    EXPECT_TRUE(t.truncated);
    EXPECT_EQ(t.fontSize, 20);
    EXPECT_EQ(t.boxSize, Vec2(300, c.height));
    // The last line kept has index lines - 1, which shows that lines are dropped from the end. It
    // is decoded because laid-out text is stored as code points.
    EXPECT_EQ(t.lines.back().text, DecodeUtf8(std::vector<const char*>{"ONE", "TWO", "THREE"}[c.lines - 1]));
  }
  EXPECT_FALSE(LayOutText(*fonts, "ONE\nTWO", {300, 200}, style).truncated);
}

TEST_F(TextLayoutTest, ResizeModesGrowTheBoxToTheText) {
  TextStyle style;
  style.fontSize = 24;
  style.overflow = TextOverflow::ResizeFreely;
  const char* text = "FREE ROAM MODE UNLOCKED";
  // The 50 x 10 box is far too small on purpose: in this mode it neither wraps the text nor limits
  // the result.
  const TextLayout freely = LayOutText(*fonts, text, {50, 10}, style);
  ASSERT_EQ(freely.lines.size(), 1u);  // never wraps
  EXPECT_NEAR(freely.boxSize.x, W(text), 1e-3f);
  EXPECT_NEAR(freely.boxSize.y, 24, 1e-3f);
  EXPECT_EQ(freely.fontSize, 24);
  EXPECT_NEAR(freely.lines[0].x, 0, 1e-3f);

  style.overflow = TextOverflow::ResizeHeight;
  // One pixel more than FREE ROAM, so MODE has to wrap; UNLOCKED does not fit beside MODE either,
  // which gives three lines.
  const float width = W("FREE ROAM") + 1;
  const TextLayout height = LayOutText(*fonts, text, {width, 10}, style);
  ASSERT_EQ(height.lines.size(), 3u);  // FREE ROAM / MODE / UNLOCKED
  EXPECT_EQ(height.boxSize.x, width);
  EXPECT_NEAR(height.boxSize.y, 24 + 2 * fonts->LineHeight(24), 1e-3f);
  EXPECT_EQ(height.fontSize, 24);

  // Without text there is no line to make room for, so the height drops to 0 while the given width
  // stays.
  const TextLayout empty = LayOutText(*fonts, "", {100, 50}, style);
  EXPECT_TRUE(empty.lines.empty());
  EXPECT_EQ(empty.boxSize, Vec2(100, 0));
}

}  // namespace
}  // namespace rl
