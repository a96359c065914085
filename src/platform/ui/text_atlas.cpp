// text_atlas.cpp — font loading with stb_truetype, metrics, and the glyph atlas (shelf packing).
#include "platform/ui/text_atlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/ui/text_atlas_utf8.h"

namespace rl {

// Turns font files into text measurements and into glyph bitmaps packed in one shared greyscale
// image. Loading fills a regular and a bold face. The metric methods then scale cached font-unit
// numbers to the requested size and never touch the image. Glyph() takes the other path: code
// point to glyph index, then a cache key, then Place() for room, then rasterising straight into
// the image and MarkChanged() for the uploader. When the image cannot grow further, Clear()
// empties it together with the bake cache, so glyph pointers must be fetched again once
// generation() changes.
struct TextAtlas::Face {
  std::filesystem::path file;
  // The font info keeps pointers into these bytes, so the buffer must stay alive and unchanged for
  // as long as `info` is used.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units (descent negative)
  // Look-ups are cached: kerning through the font's tables is slow to repeat per frame.
  mutable std::unordered_map<char32_t, int> glyphs;
  // Keyed by the left glyph index in the high 32 bits and the right one in the low 32. Values are
  // font units, so one entry serves every size.
  mutable std::unordered_map<uint64_t, int> kerning;
  mutable std::unordered_map<int, int> advances;

  // Font units to `size` units.
  float Scale(float size) const { return size / float(ascent - descent); }
};

namespace {

constexpr int kPad = 1;  // empty texels around each glyph, so filtering never bleeds

// Tab is left out because Advance() gives it a width. Newline is included, so a stray one measures
// zero.
bool IsInvisibleControl(char32_t cp) { return (cp < 0x20 && cp != '\t') || cp == 0x7F || (cp >= 0x80 && cp < 0xA0); }

std::unique_ptr<TextAtlas::Face> LoadFace(const std::filesystem::path& file, std::string* error) {
  auto face = std::make_unique<TextAtlas::Face>();
  face->file = file;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open the font file " + file.string();
    return nullptr;
  }
  face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Index 0 picks the first font when the file is a collection. An empty file takes -1 here, so
  // the parser is not handed an empty buffer.
  const int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
    if (error) *error = "the file " + file.string() + " is not a TrueType font";
    return nullptr;
  }
  stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
  // Scale() divides by this difference, so a zero or negative value must be refused before the
  // face is used.
  if (face->ascent - face->descent <= 0) {
    if (error) *error = "the font " + file.string() + " has no usable vertical metrics";
    return nullptr;
  }
  return face;
}

}  // namespace

// The member order in the class matters: width_ and height_ are initialised before pixels_, whose
// size is computed from them (1024 x 256 zero bytes).
TextAtlas::TextAtlas() : pixels_(size_t(width_) * height_, 0) {}
// Defined here because destroying the Face pointers needs the complete type, which the header only
// declares.
TextAtlas::~TextAtlas() = default;

std::unique_ptr<TextAtlas> TextAtlas::Load(const std::filesystem::path& contentRoot, std::string* error) {
  const auto files = FindFontFiles(contentRoot, error);
  if (!files) return nullptr;
  return LoadFiles(*files, error);
}

std::unique_ptr<TextAtlas> TextAtlas::LoadFiles(const FontFiles& files, std::string* error) {
  std::unique_ptr<TextAtlas> atlas(new TextAtlas());
  atlas->faces_[0] = LoadFace(files.regular, error);
  if (!atlas->faces_[0]) return nullptr;
  // A caller may pass FontFiles with no bold path. The regular file is then loaded a second time,
  // as a separate face with caches of its own.
  atlas->faces_[1] = LoadFace(files.bold.empty() ? files.regular : files.bold, error);
  if (!atlas->faces_[1]) return nullptr;
  return atlas;
}

// ---------------------------------------------------------------------------------------------
// Metrics

int TextAtlas::GlyphIndex(const Face& f, char32_t cp) const {
  if (auto it = f.glyphs.find(cp); it != f.glyphs.end()) return it->second;
  const int g = stbtt_FindGlyphIndex(&f.info, int(cp));
  f.glyphs.emplace(cp, g);
  return g;
}

// With ascent 1900 and descent -500, size 24 gives a scale of 24 / 2400 = 0.01, so the ascent is
// 19 and the descent 5, which add up to the size again.
float TextAtlas::Ascent(float size, FontStyle style) const {
  const Face& f = face(style);
  return f.ascent * f.Scale(size);
}

float TextAtlas::Descent(float size, FontStyle style) const {
  const Face& f = face(style);
  return -f.descent * f.Scale(size);
}

float TextAtlas::LineHeight(float size, FontStyle style) const {
  const Face& f = face(style);
  return (f.ascent - f.descent + f.lineGap) * f.Scale(size);
}

// The cached value is the unscaled advance per glyph index, so code points that share a glyph also
// share the entry.
float TextAtlas::Advance(char32_t cp, float size, FontStyle style) const {
  if (cp == '\t') return 4 * Advance(' ', size, style);
  if (IsInvisibleControl(cp)) return 0;
  const Face& f = face(style);
  const int g = GlyphIndex(f, cp);
  auto it = f.advances.find(g);
  if (it == f.advances.end()) {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&f.info, g, &advance, &bearing);
    it = f.advances.emplace(g, advance).first;
  }
  return it->second * f.Scale(size);
}

float TextAtlas::Kerning(char32_t left, char32_t right, float size, FontStyle style) const {
  if (IsInvisibleControl(left) || IsInvisibleControl(right) || left == '\t' || right == '\t') return 0;
  const Face& f = face(style);
  const int a = GlyphIndex(f, left), b = GlyphIndex(f, right);
  const uint64_t key = uint64_t(uint32_t(a)) << 32 | uint32_t(b);
  auto it = f.kerning.find(key);
  if (it == f.kerning.end()) it = f.kerning.emplace(key, stbtt_GetGlyphKernAdvance(&f.info, a, b)).first;
  return it->second * f.Scale(size);
}

// Index 0 is the font's missing-glyph entry.
bool TextAtlas::HasGlyph(char32_t cp, FontStyle style) const { return GlyphIndex(face(style), cp) != 0; }

float TextAtlas::LineWidth(std::u32string_view line, float size, FontStyle style) const {
  float w = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (i > 0) w += Kerning(line[i - 1], line[i], size, style);
    w += Advance(line[i], size, style);
  }
  return w;
}

// A trailing '\n' opens one more, empty line: "a\n" measures two lines high. The line gap counts
// only between lines, so a single line is exactly `size` tall.
Vec2 TextAtlas::Measure(std::string_view utf8, float size, FontStyle style) const {
  if (utf8.empty()) return {0, 0};
  const std::u32string text = DecodeUtf8(utf8);
  float widest = 0;
  int lines = 0;
  size_t start = 0;
  while (true) {
    const size_t end = std::min(text.find(U'\n', start), text.size());
    widest = std::max(widest, LineWidth(std::u32string_view(text).substr(start, end - start), size, style));
    ++lines;
    if (end >= text.size()) break;
    start = end + 1;
  }
  return {widest, (lines - 1) * LineHeight(size, style) + Ascent(size, style) + Descent(size, style)};
}

// ---------------------------------------------------------------------------------------------
// Baking

int TextAtlas::BakeSizeFor(float pixels) {
  if (!(pixels > 6)) return 6;  // NaN too
  if (pixels <= 64) return int(std::lround(pixels));
  // Above 64 pixels a few percent of scaling does not show; steps of 4 keep the count low.
  return std::min(128, int(std::ceil(pixels / 4)) * 4);
}

// The returned pointer stays valid while more glyphs are baked, since unordered_map does not move
// its elements on rehash, but not past a Clear(), which a later call may trigger.
const BakedGlyph* TextAtlas::Glyph(char32_t cp, int pixelSize, FontStyle style) {
  if (cp == ' ' || cp == '\t' || cp == 0xA0 || IsInvisibleControl(cp)) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 128);
  const Face& f = face(style);
  const int g = GlyphIndex(f, cp);
  // Style, size and glyph index occupy separate bits: the size is at most 128 and so stays far
  // below bit 60.
  const uint64_t key = uint64_t(style == FontStyle::Bold) << 60 | uint64_t(pixelSize) << 32 | uint32_t(g);
  if (auto it = baked_.find(key); it != baked_.end()) return it->second.width > 0 ? &it->second : nullptr;

  const float scale = f.Scale(float(pixelSize));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&f.info, g, scale, scale, &x0, &y0, &x1, &y1);
  BakedGlyph b;
  b.pixelSize = pixelSize;
  b.left = float(x0);
  b.top = float(y0);
  b.width = x1 - x0;
  b.height = y1 - y0;
  if (b.width <= 0 || b.height <= 0 || stbtt_IsGlyphEmpty(&f.info, g)) {
    b.width = b.height = 0;  // no ink: remembered so the look-up is not repeated
    baked_.emplace(key, b);
    return nullptr;
  }
  if (b.width + 2 * kPad > width_ || b.height + 2 * kPad > kMaxHeight) return nullptr;  // cannot happen at 128 px
  // Place() may clear baked_ or resize pixels_, so the new entry is stored and the pixel pointer
  // taken only afterwards.
  if (!Place(b.width, b.height, b.x, b.y)) return nullptr;
  stbtt_MakeGlyphBitmap(&f.info, pixels_.data() + size_t(b.y) * width_ + b.x, b.width, b.height, width_, scale, scale,
                        g);
  MarkChanged(b.y, b.y + b.height);
  return &baked_.emplace(key, b).first->second;
}

// Returns the bitmap's corner inside its padding. A padded height of 20 accepts shelves from 20 to
// 28 texels high (20 + 6 + 2); without one, a new shelf of exactly 20 is opened below the others.
bool TextAtlas::Place(int w, int h, int& x, int& y) {
  const int pw = w + 2 * kPad, ph = h + 2 * kPad;
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The lowest shelf that fits the glyph without wasting much height.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
      if (s.height >= ph && s.height <= ph + ph / 3 + 2 && s.x + pw <= width_ && (!best || s.height < best->height))
        best = &s;
    if (!best) {
      while (nextShelfY_ + ph > height_ && height_ < kMaxHeight) {
        height_ = std::min(height_ * 2, kMaxHeight);
        // Read before the resize, this is still the old row count, so just the added rows are
        // marked.
        const int grownFrom = int(pixels_.size() / size_t(width_));
        pixels_.resize(size_t(width_) * height_, 0);  // rows run top to bottom: old texels stay put
        MarkChanged(grownFrom, height_);
      }
      if (nextShelfY_ + ph <= height_) {
        shelves_.push_back({nextShelfY_, ph, 0});
        nextShelfY_ += ph;
        best = &shelves_.back();
      }
    }
    if (best) {
      x = best->x + kPad;
      y = best->y + kPad;
      best->x += pw;
      return true;
    }
    Clear();  // full at the largest size: start over with the glyphs drawn from now on
  }
  return false;
}

// The height is kept, so a refill does not have to grow again. Zeroing matters because Place()
// relies on the padding around new glyphs being empty.
void TextAtlas::Clear() {
  baked_.clear();
  shelves_.clear();
  nextShelfY_ = 0;
  std::fill(pixels_.begin(), pixels_.end(), 0);
  MarkChanged(0, height_);
  ++generation_;
}

void TextAtlas::MarkChanged(int y0, int y1) {
  ++version_;
  // Equal ends mean nothing is pending. Otherwise the ranges merge into one span: 10-30 and
  // 100-120 become 10-120, untouched rows included.
  if (changed_.y0 == changed_.y1) {
    changed_ = {y0, y1};
  } else {
    changed_.y0 = std::min(changed_.y0, y0);
    changed_.y1 = std::max(changed_.y1, y1);
  }
}

// Taking the range resets it, so it serves a single consumer; a second caller would get an empty
// range for the same change.
TextAtlas::RowRange TextAtlas::TakeChangedRows() {
  const RowRange r = changed_;
  changed_ = {};
  return r;
}

}  // namespace rl
