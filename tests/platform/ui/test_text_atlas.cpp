// test_text_atlas.cpp — the UI's fonts: UTF-8 decoding, finding the font files, metrics and
// measuring, and glyphs baked into the atlas.
#include "platform/ui/text_atlas.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/ui/text_atlas_font.h"
#include "platform/ui/text_atlas_utf8.h"
#include "test_text_fonts.h"

namespace rl {
namespace {

// --- UTF-8

TEST(TextUtf8, DecodesEveryLengthAndReplacesMalformedBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
  };
  // A sequence of the right shape whose value UTF-8 forbids (overlong, surrogate, above U+10FFFF)
  // becomes one U+FFFD as a whole, while a broken sequence gives one per byte: E2 82 before "A"
  // yields two and the "A" survives. Some literals are split in two because a hex escape takes in
  // each hex digit after it; "\xAC5" in one piece would be a single, too large escape.
  const Case cases[] = {
      {"ascii", "GARAGE", U"GARAGE"},
      {"latin-1 two bytes", "\xC3\xA9t\xC3\xA9 \xC3\x9F", U"\u00E9t\u00E9 \u00DF"},
      {"times sign", "3\xC3\x97", U"3\u00D7"},
      {"euro, three bytes",
       "\xE2\x82\xAC"
       "5",
       U"\u20AC5"},
      {"bullet", "\xE2\x80\xA2", U"\u2022"},
      {"four bytes", "\xF0\x9F\x8F\x81", U"\U0001F3C1"},
      {"stray continuation byte",
       "a\x80"
       "b",
       U"a\uFFFDb"},
      {"truncated sequence then ascii",
       "\xE2\x82"
       "A",
       U"\uFFFD\uFFFDA"},
      {"overlong slash", "\xC0\xAF", U"\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD"},
      {"invalid lead byte",
       "\xFF"
       "x",
       U"\uFFFDx"},
      {"empty", "", U""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeUtf8(c.bytes), c.expected);
  }
}

TEST(TextUtf8, EncodingRoundTrips) {
  // The samples cover each encoded length: one byte (A), two (U+00D7, U+00FF), three (U+20AC,
  // U+2022) and four (U+1F3C1).
  for (char32_t cp : {U'A', U'\u00D7', U'\u00FF', U'\u20AC', U'\u2022', U'\U0001F3C1'}) {
    SCOPED_TRACE(uint32_t(cp));
    EXPECT_EQ(DecodeUtf8(EncodeUtf8(cp)), std::u32string(1, cp));
  }
  // A surrogate has no UTF-8 form, so the encoder writes the replacement character instead. The
  // bytes are compared directly because decoding would turn an encoded surrogate into U+FFFD too
  // and hide the difference.
  EXPECT_EQ(EncodeUtf8(0xD800), EncodeUtf8(kReplacementCharacter));
}

// --- Finding the fonts

class ScratchFolder {
 public:
  ScratchFolder() {
    static std::atomic<int> n{0};
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for several folders within one process.
    root_ = std::filesystem::temp_directory_path() /
            ("redline_fonts_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::create_directories(root_);
  }
  ~ScratchFolder() {
    // The error_code overload reports a failed removal through ec instead of throwing, since an
    // exception leaving a destructor would end the test run.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

TEST(TextFonts, TheContentFoldersFontsComeFirst) {
  // An empty content path leaves only the other search places. Their result supplies a real font
  // to copy below, and the assertion must come before system is dereferenced.
  const auto system = FindFontFiles({});
  ASSERT_TRUE(system) << "DejaVu Sans is not installed where the game looks for it";
  ScratchFolder content;
  std::filesystem::create_directories(content.root() / "fonts");
  // Only the regular weight is copied, so the checks below can show that each file is looked up on
  // its own: regular comes from the content folder, bold still from the fallback.
  std::filesystem::copy_file(system->regular, content.root() / "fonts" / kRegularFontFile);

  const auto found = FindFontFiles(content.root());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->regular, content.root() / "fonts" / kRegularFontFile);
  EXPECT_EQ(found->bold, system->bold);  // not in the content folder: the next place that has it
  EXPECT_EQ(FontSearchFolders(content.root()).front(), content.root() / "fonts");
}

TEST(TextFonts, MissingOrBrokenFontFilesFailWithTheReason) {
  ScratchFolder folder;
  const auto missing = folder.root() / "nothing.ttf";
  std::string error;
  EXPECT_EQ(TextAtlas::LoadFiles({missing, missing}, &error), nullptr);
  EXPECT_NE(error.find(missing.string()), std::string::npos) << error;

  const auto junk = folder.root() / "junk.ttf";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before LoadFiles reads it.
  std::ofstream(junk) << "this is not a font";
  // Cleared so that the text from the first failure cannot satisfy the check on the second.
  error.clear();
  EXPECT_EQ(TextAtlas::LoadFiles({junk, junk}, &error), nullptr);
  EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
}

// --- Metrics and measuring

class TextMetrics : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests use fonts without a
  // null check. The pointer is borrowed: SharedFonts keeps the atlas in a static.
  void SetUp() override {
    std::string error;
    fonts = test::SharedFonts(&error);
    ASSERT_NE(fonts, nullptr) << error;
  }
  TextAtlas* fonts = nullptr;
};

TEST_F(TextMetrics, OneLineIsAsTallAsTheFontSizeAndLinesStackByLineHeight) {
  for (float size : {18.f, 24.f, 48.f}) {
    SCOPED_TRACE(size);
    EXPECT_NEAR(fonts->Ascent(size) + fonts->Descent(size), size, 1e-3f);
    EXPECT_GE(fonts->LineHeight(size), size - 1e-3f);
    EXPECT_NEAR(fonts->Measure("GARAGE", size).y, size, 1e-3f);
    // The first line takes the font size and each further one adds a line height, so three lines
    // at 24 are 24 + 2 * LineHeight(24) tall.
    EXPECT_NEAR(fonts->Measure("GARAGE\nSHOP\nMAP", size).y, size + 2 * fonts->LineHeight(size), 1e-3f);
  }
  // Empty text has no line at all, so its height is 0 and not one font size.
  EXPECT_EQ(fonts->Measure("", 24), Vec2(0, 0));
}

TEST_F(TextMetrics, WidthsAddUpAndScaleWithTheSize) {
  struct Case {
    const char* text;
  };
  const Case cases[] = {{"GARAGE"}, {"Cash: 12,500 \xE2\x82\xAC"}, {"2 \xC3\x97 NITRO \xE2\x80\xA2 ok"}, {"AVATAR"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::u32string cps = DecodeUtf8(c.text);
    float sum = 0;
    // Kerning belongs to a pair, so the first character adds its advance alone. The sum runs over
    // code points, not bytes: the multiplication sign is two bytes but one advance.
    for (size_t i = 0; i < cps.size(); ++i)
      sum += fonts->Advance(cps[i], 24) + (i ? fonts->Kerning(cps[i - 1], cps[i], 24) : 0.f);
    const float w24 = fonts->Measure(c.text, 24).x;
    EXPECT_NEAR(w24, sum, 1e-3f);
    EXPECT_GT(w24, 0);
    // Doubling the size must double the width, which would fail if advances were rounded to whole
    // pixels.
    EXPECT_NEAR(fonts->Measure(c.text, 48).x, 2 * w24, 1e-3f);
    EXPECT_GT(fonts->Measure(c.text, 24, FontStyle::Bold).x, w24);  // bold runs wider
  }
  // The widest line decides the width of several.
  EXPECT_NEAR(fonts->Measure("SHOP\nGARAGE", 24).x, fonts->Measure("GARAGE", 24).x, 1e-3f);
  // Kerning pulls "AV" together.
  EXPECT_LT(fonts->Kerning(U'A', U'V', 24), 0);
  EXPECT_LT(fonts->Measure("AV", 24).x, fonts->Advance(U'A', 24) + fonts->Advance(U'V', 24));
}

TEST_F(TextMetrics, TheGamesCharactersHaveGlyphsInBothWeights) {
  std::u32string wanted = U"\u00D7\u20AC\u2022";
  // Runs from ! to ~, leaving out the space and the control codes; the next loop likewise starts
  // after the no-break space at 0xA0.
  for (char32_t c = 0x21; c < 0x7F; ++c) wanted += c;
  for (char32_t c = 0xA1; c <= 0xFF; ++c)
    if (c != 0xAD) wanted += c;  // the soft hyphen has no ink of its own
  for (FontStyle style : {FontStyle::Regular, FontStyle::Bold})
    for (char32_t c : wanted) {
      SCOPED_TRACE(uint32_t(c));
      EXPECT_TRUE(fonts->HasGlyph(c, style));
      EXPECT_GT(fonts->Advance(c, 24, style), 0);
    }
  EXPECT_FALSE(fonts->HasGlyph(0x10FFFD));  // a private-use code point: drawn as a box
  EXPECT_EQ(fonts->Advance(U'\n', 24), 0);
  // A tab advances by a fixed four spaces; it does not align to tab stops.
  EXPECT_NEAR(fonts->Advance(U'\t', 24), 4 * fonts->Advance(U' ', 24), 1e-4f);
}

// --- Baking

TEST(TextBaking, BakeSizesFollowTheDrawnSize) {
  EXPECT_EQ(TextAtlas::BakeSizeFor(18), 18);
  EXPECT_EQ(TextAtlas::BakeSizeFor(23.6f), 24);
  EXPECT_EQ(TextAtlas::BakeSizeFor(48), 48);
  EXPECT_EQ(TextAtlas::BakeSizeFor(2), 6);
  EXPECT_EQ(TextAtlas::BakeSizeFor(1000), 128);
  // Up to 128 the baked size may differ from the drawn one by 9%, about 3.6 pixels at 40. Above
  // that the bake size is capped, so only a loose limit applies. Starting at 6 keeps the lower cap
  // out of the comparison.
  for (float px = 6; px < 130; px += 0.7f) {
    const int bake = TextAtlas::BakeSizeFor(px);
    EXPECT_LE(std::abs(bake - px) / px, px <= 128 ? 0.09f : 1.f) << px;  // never far from what is drawn
  }
}

TEST(TextBaking, GlyphsAreBakedOnceWithInkInsideTheirRectangle) {
  std::string error;
  // A separate atlas instead of the shared one, because the counts and versions checked below
  // depend on which glyphs were asked for before.
  auto atlas = TextAtlas::Load(REDLINE_SOURCE_CONTENT_DIR, &error);
  ASSERT_NE(atlas, nullptr) << error;
  // Null here is the normal answer for a character with nothing to draw, not a failure; callers
  // must expect it.
  EXPECT_EQ(atlas->Glyph(U' ', 24), nullptr);
  EXPECT_EQ(atlas->Glyph(U'\n', 24), nullptr);

  for (char32_t c : {U'G', U'g', U'\u20AC', U'\u00D7'}) {
    SCOPED_TRACE(uint32_t(c));
    const BakedGlyph* g = atlas->Glyph(c, 32);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->pixelSize, 32);
    EXPECT_GT(g->width, 0);
    EXPECT_LE(g->width, 32);
    EXPECT_LE(g->height, 40);
    int ink = 0;
    for (int y = g->y; y < g->y + g->height; ++y)
      for (int x = g->x; x < g->x + g->width; ++x) ink += atlas->pixels()[size_t(y) * atlas->width() + x] > 128;
    // A texel above 128 counts as ink, and more than a tenth of the rectangle must be ink: over 48
    // texels for a 20 x 24 glyph. A blank or misplaced rectangle fails this.
    EXPECT_GT(ink, g->width * g->height / 10);
    // The texels around the rectangle stay empty, so filtering never picks up a neighbour.
    for (int x = g->x - 1; x <= g->x + g->width; ++x) {
      // Reads the row just above and the row just below the rectangle, corners included. The index
      // is valid only because glyphs are kept off the first row and column of the atlas.
      EXPECT_EQ(atlas->pixels()[size_t(g->y - 1) * atlas->width() + x], 0);
      EXPECT_EQ(atlas->pixels()[size_t(g->y + g->height) * atlas->width() + x], 0);
    }
  }
  // Capitals sit on the baseline: their ink starts above it.
  EXPECT_LT(atlas->Glyph(U'G', 32)->top, 0);
  // Positions count downwards from the baseline at 0, so top + height is the bottom edge: a top of
  // -17 and a height of 24 reach 7 below it.
  EXPECT_GT(atlas->Glyph(U'g', 32)->top + atlas->Glyph(U'g', 32)->height, 0);  // g descends

  const size_t count = atlas->bakedCount();
  const uint64_t version = atlas->version();
  // G at 32 was baked in the loop above, so this request must find it: same count, same version,
  // same pointer.
  const BakedGlyph* again = atlas->Glyph(U'G', 32);
  EXPECT_EQ(atlas->bakedCount(), count);
  EXPECT_EQ(atlas->version(), version);
  EXPECT_EQ(again, atlas->Glyph(U'G', 32));
  EXPECT_NE(atlas->Glyph(U'G', 33), again);  // another size is another glyph
  EXPECT_GT(atlas->version(), version);
}

TEST(TextBaking, TheRowsNewGlyphsTookAreHandedOutOnce) {
  std::string error;
  auto atlas = TextAtlas::Load(REDLINE_SOURCE_CONTENT_DIR, &error);
  ASSERT_NE(atlas, nullptr) << error;
  // Loading may already have marked rows as changed; taking them here makes the later ranges
  // depend on this test's glyphs alone.
  atlas->TakeChangedRows();
  EXPECT_EQ(atlas->TakeChangedRows().y1, atlas->TakeChangedRows().y0) << "nothing new";

  // Copied by value, so the rectangles compared below do not depend on the first pointer surviving
  // the second bake.
  const BakedGlyph a = *atlas->Glyph(U'A', 30);
  const BakedGlyph b = *atlas->Glyph(U'B', 50);
  const TextAtlas::RowRange rows = atlas->TakeChangedRows();
  // One range covers both glyphs, and y1 lies one past the last row: glyphs at y 1 with heights 22
  // and 37 need y0 <= 1 and y1 >= 38.
  EXPECT_LE(rows.y0, std::min(a.y, b.y));
  EXPECT_GE(rows.y1, std::max(a.y + a.height, b.y + b.height));
  EXPECT_LE(rows.y1 - rows.y0, atlas->height());
  const TextAtlas::RowRange again = atlas->TakeChangedRows();
  EXPECT_EQ(again.y0, again.y1) << "handed out once";
  atlas->Glyph(U'A', 30);
  EXPECT_EQ(atlas->TakeChangedRows().y1, 0) << "a glyph baked before changes nothing";

  // Growing adds rows of zeros, which count as changed, up to the new bottom.
  const int height = atlas->height();
  // Both loops test the height, so baking stops at the first glyph that makes the atlas grow.
  for (int size = 128; size > 64 && atlas->height() == height; --size)
    for (char32_t c = U'A'; c <= U'Z' && atlas->height() == height; ++c) atlas->Glyph(c, size, FontStyle::Bold);
  ASSERT_GT(atlas->height(), height);
  const TextAtlas::RowRange grown = atlas->TakeChangedRows();
  EXPECT_LE(grown.y0, height);
  EXPECT_EQ(grown.y1, atlas->height());
}

TEST(TextBaking, AFullAtlasGrowsThenStartsOver) {
  std::string error;
  auto atlas = TextAtlas::Load(REDLINE_SOURCE_CONTENT_DIR, &error);
  ASSERT_NE(atlas, nullptr) << error;
  const int startHeight = atlas->height();
  const uint64_t generation = atlas->generation();
  bool grew = false;
  // Every printable Latin-1 glyph at the largest sizes fills 1024 x 4096 texels many times.
  for (int size = 128; size > 64 && atlas->generation() == generation; --size)
    for (char32_t c = 0x21; c <= 0xFF; ++c) {
      atlas->Glyph(c, size, FontStyle::Bold);
      grew = grew || atlas->height() > startHeight;
    }
  EXPECT_TRUE(grew);
  // Starting over discards the glyphs but keeps the grown height.
  EXPECT_EQ(atlas->height(), TextAtlas::kMaxHeight);
  // Shows that the loop ended because the atlas restarted, not because it ran out of sizes.
  ASSERT_GT(atlas->generation(), generation);
  // After starting over, glyphs bake again and are whole.
  const BakedGlyph* g = atlas->Glyph(U'W', 40);
  ASSERT_NE(g, nullptr);
  EXPECT_LE(g->x + g->width, atlas->width());
  EXPECT_LE(g->y + g->height, atlas->height());
}

}  // namespace
}  // namespace rl
