// text_atlas.h — the UI's fonts: metrics for measuring text, and glyphs baked on demand into
// one greyscale atlas image that the UI renderer uploads as a texture.
//
// Sections: loading; metrics (any unit: pass the size in reference pixels, get reference
// pixels back); baking glyphs; the atlas image.
//
// Sizes: a font size is the glyph height, ascent plus descent, so one line of text at size 24
// is 24 units tall and lines sit LineHeight() apart. Glyphs are baked at whole pixel sizes
// (BakeSizeFor picks the one for a drawn size) so that text is drawn close to one texel per
// screen pixel at every size from small HUD text to big titles. Only glyphs that are drawn get
// baked; the image grows as needed and, once full, is cleared and refilled (generation() tells).
//
// The image is one byte per texel (coverage), rows top to bottom; texel (x, y) is the x-th
// byte of row y. Layout with wrapping and overflow is in text_atlas_layout.h.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/text_atlas_font.h"

namespace rl {

enum class FontStyle { Regular, Bold };

// Where one baked glyph is and how it sits on the baseline.
struct BakedGlyph {
  int x = 0, y = 0;           // top-left texel of the bitmap in the atlas
  int width = 0, height = 0;  // texels
  float left = 0, top = 0;    // the bitmap's top-left from the pen position on the baseline,
                              // baked pixels, y down (top < 0 lies above the baseline)
  int pixelSize = 0;          // the size it was baked at (pixels)
};

class TextAtlas {
 public:
  // The fonts found by FindFontFiles(contentRoot). Null, with the reason in `error`, when they
  // are missing or not fonts.
  static std::unique_ptr<TextAtlas> Load(const std::filesystem::path& contentRoot, std::string* error = nullptr);
  static std::unique_ptr<TextAtlas> LoadFiles(const FontFiles& files, std::string* error = nullptr);
  ~TextAtlas();
  TextAtlas(const TextAtlas&) = delete;
  TextAtlas& operator=(const TextAtlas&) = delete;

  // --- Metrics, at `size` (glyph height) in the caller's unit.
  // Height above the baseline / below it (positive).
  float Ascent(float size, FontStyle style = FontStyle::Regular) const;
  float Descent(float size, FontStyle style = FontStyle::Regular) const;
  // Baseline-to-baseline distance of consecutive lines.
  float LineHeight(float size, FontStyle style = FontStyle::Regular) const;
  // How far the pen moves after the code point (a tab is four spaces; other control
  // characters take no room).
  float Advance(char32_t codePoint, float size, FontStyle style = FontStyle::Regular) const;
  // The adjustment between two neighbouring code points (usually 0 or negative).
  float Kerning(char32_t left, char32_t right, float size, FontStyle style = FontStyle::Regular) const;
  // True when the font has a glyph of its own for the code point (else a box is drawn).
  bool HasGlyph(char32_t codePoint, FontStyle style = FontStyle::Regular) const;
  // Width of one line: advances plus kerning.
  float LineWidth(std::u32string_view line, float size, FontStyle style = FontStyle::Regular) const;
  // Width (the widest line) and height of UTF-8 text broken only at '\n'. Empty text: 0 x 0.
  Vec2 Measure(std::string_view utf8, float size, FontStyle style = FontStyle::Regular) const;

  // --- Baking.
  // The whole pixel size glyphs are baked at for text drawn `pixels` tall (at least 6; above
  // 128 the 128-pixel glyphs are scaled up).
  static int BakeSizeFor(float pixels);
  // The glyph of a code point baked at `pixelSize` (baked now if needed). Null for glyphs that
  // leave no ink (spaces, control characters).
  const BakedGlyph* Glyph(char32_t codePoint, int pixelSize, FontStyle style = FontStyle::Regular);
  size_t bakedCount() const { return baked_.size(); }

  // --- The atlas image.
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Changes whenever texels change (new glyphs, growth, clearing): upload again then.
  uint64_t version() const { return version_; }
  // Changes when the atlas was cleared: every BakedGlyph handed out before is stale.
  uint64_t generation() const { return generation_; }
  // The rows [y0, y1) whose texels changed since the last TakeChangedRows(), so that a copy of
  // the image can be brought up to date without sending all of it; empty (y0 == y1) when none.
  // Growth adds rows of zeros, which count as changed.
  struct RowRange {
    int y0 = 0, y1 = 0;
  };
  RowRange TakeChangedRows();

  static constexpr int kWidth = 1024;      // texels
  static constexpr int kMaxHeight = 4096;  // texels

  // One loaded font file (defined in text_atlas.cpp only).
  struct Face;

 private:
  TextAtlas();
  const Face& face(FontStyle style) const { return *faces_[style == FontStyle::Bold ? 1 : 0]; }
  int GlyphIndex(const Face& f, char32_t codePoint) const;
  // Finds room for a w x h bitmap (plus padding); grows or clears the image when full.
  bool Place(int w, int h, int& x, int& y);
  void Clear();

  std::unique_ptr<Face> faces_[2];
  std::unordered_map<uint64_t, BakedGlyph> baked_;
  struct Shelf {
    int y, height, x;
  };
  std::vector<Shelf> shelves_;
  int nextShelfY_ = 0;
  int width_ = kWidth;
  int height_ = 256;
  std::vector<uint8_t> pixels_;
  void MarkChanged(int y0, int y1);

  uint64_t version_ = 1;
  uint64_t generation_ = 1;
  RowRange changed_;
};

}  // namespace rl
