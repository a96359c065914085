// text_atlas_layout.cpp — line breaking, shrinking to fit, clamping and placing lines in a box.
#include "platform/ui/text_atlas_layout.h"

#include <algorithm>

#include "platform/ui/text_atlas_utf8.h"

namespace rl {
namespace {

// Breaks text into lines, chooses the font size or the number of lines the box allows, and gives
// every code point a pen position. BreakLines() splits at '\n' and hands each paragraph to
// WrapParagraph() when there is a width limit. LayOutText() repeats that breaking for each trial
// size, because a new size moves the breaks, then settles the box and places the lines. All widths
// come from the atlas metrics, so no glyph is baked here.
constexpr float kSlack = 0.01f;  // box units: rounding never decides whether text fits

// A no-break space is not listed, so it holds its neighbours together as one word.
bool IsBreakSpace(char32_t c) { return c == ' ' || c == '\t'; }

// Greedy word wrap of one paragraph (no '\n') into `out`.
void WrapParagraph(const TextAtlas& atlas, std::u32string_view p, float size, FontStyle font, float maxWidth,
                   std::vector<std::u32string>& out) {
  // Measures the whole range again, inner spaces and kerning included, rather than adding up word
  // widths.
  const auto fits = [&](size_t from, size_t to) {
    return atlas.LineWidth(p.substr(from, to - from), size, font) <= maxWidth + kSlack;
  };
  size_t lineStart = 0;  // the paragraph's first line keeps its leading spaces
  size_t lineEnd = 0;    // end of the line's last word
  bool hasWord = false;
  size_t i = 0;
  while (i < p.size()) {
    size_t wordStart = i;
    while (wordStart < p.size() && IsBreakSpace(p[wordStart])) ++wordStart;
    if (wordStart >= p.size()) break;  // trailing spaces take no room
    size_t wordEnd = wordStart;
    while (wordEnd < p.size() && !IsBreakSpace(p[wordEnd])) ++wordEnd;
    i = wordEnd;
    if (hasWord) {
      if (fits(lineStart, wordEnd)) {
        lineEnd = wordEnd;
        continue;
      }
      // Ending at lineEnd, and restarting at wordStart, is what drops the spaces at the wrap. The
      // new word then goes through the width check below like any first word.
      out.emplace_back(p.substr(lineStart, lineEnd - lineStart));
      lineStart = wordStart;
    } else if (!fits(lineStart, wordEnd)) {
      lineStart = wordStart;  // indentation goes before the word is broken
    }
    // The word starts a line; one wider than the box breaks between characters (a single
    // character too wide for the box still gets its line).
    while (wordEnd - lineStart > 1 && !fits(lineStart, wordEnd)) {
      // At least one character is taken each time, so the loop ends even in a very narrow box.
      // With characters 10 wide and a box of 35, "abcdefgh" gives "abc" and "def", and "gh" stays
      // open for the next word to join.
      size_t m = lineStart + 1;
      while (m + 1 <= wordEnd && fits(lineStart, m + 1)) ++m;
      out.emplace_back(p.substr(lineStart, m - lineStart));
      lineStart = m;
    }
    lineEnd = wordEnd;
    hasWord = true;
  }
  if (hasWord) out.emplace_back(p.substr(lineStart, lineEnd - lineStart));
  else out.emplace_back();  // an empty or all-space paragraph is still a line
}

// Empty text gives no lines, while "a\n" gives two. Without a width limit paragraphs are kept
// whole, trailing spaces included.
std::vector<std::u32string> BreakLines(const TextAtlas& atlas, const std::u32string& text, float size, FontStyle font,
                                       float maxWidth) {
  std::vector<std::u32string> lines;
  if (text.empty()) return lines;
  size_t start = 0;
  while (true) {
    const size_t end = std::min(text.find(U'\n', start), text.size());
    const std::u32string_view paragraph = std::u32string_view(text).substr(start, end - start);
    if (maxWidth > 0) WrapParagraph(atlas, paragraph, size, font, maxWidth, lines);
    else lines.emplace_back(paragraph);
    if (end >= text.size()) break;
    start = end + 1;
  }
  return lines;
}

float BlockHeight(const TextAtlas& atlas, size_t lines, float size, FontStyle font) {
  // Without this, lines - 1 would wrap around to a huge unsigned value.
  if (lines == 0) return 0;
  return float(lines - 1) * atlas.LineHeight(size, font) + atlas.Ascent(size, font) + atlas.Descent(size, font);
}

float Widest(const TextAtlas& atlas, const std::vector<std::u32string>& lines, float size, FontStyle font) {
  float w = 0;
  for (const auto& l : lines) w = std::max(w, atlas.LineWidth(l, size, font));
  return w;
}

}  // namespace

std::vector<std::string> WrapText(const TextAtlas& atlas, std::string_view utf8, float size, float maxWidth,
                                  FontStyle font) {
  std::vector<std::string> out;
  for (const auto& line : BreakLines(atlas, DecodeUtf8(utf8), size, font, maxWidth)) {
    std::string s;
    for (char32_t c : line) s += EncodeUtf8(c);
    out.push_back(std::move(s));
  }
  return out;
}

TextLayout LayOutText(const TextAtlas& atlas, std::string_view utf8, const Vec2& box, const TextStyle& style) {
  TextLayout out;
  const std::u32string text = DecodeUtf8(utf8);
  const FontStyle font = style.font;
  const bool wraps = style.overflow != TextOverflow::ResizeFreely;
  // Zero means no wrapping to BreakLines(), so a box without a positive width also gets unwrapped
  // lines.
  const float wrapWidth = wraps && box.x > 0 ? box.x : 0;
  const auto fitsBox = [&](const std::vector<std::u32string>& lines, float size) {
    return BlockHeight(atlas, lines.size(), size, font) <= box.y + kSlack &&
           Widest(atlas, lines, size, font) <= box.x + kSlack;
  };

  float size = style.fontSize > 0 ? style.fontSize : 1;
  std::vector<std::u32string> lines = BreakLines(atlas, text, size, font, wrapWidth);
  if (style.overflow == TextOverflow::Shrink && !fitsBox(lines, size)) {
    // The largest size that fits: widths grow with the size, so halving the interval converges.
    float lo = std::min(std::max(style.minFontSize, 0.5f), size), hi = size;
    auto best = BreakLines(atlas, text, lo, font, wrapWidth);
    // Even the smallest size is too big: the text keeps that size and all its lines, and overflows
    // the box.
    if (!fitsBox(best, lo)) {
      out.truncated = true;
    } else {
      // Throughout, `lo` fits and `best` holds its lines, while `hi` does not fit. From 4 to 24,
      // fourteen halvings narrow the gap to 20 / 16384, about 0.001 units.
      for (int k = 0; k < 14; ++k) {
        const float mid = (lo + hi) / 2;
        auto trial = BreakLines(atlas, text, mid, font, wrapWidth);
        if (fitsBox(trial, mid)) {
          lo = mid;
          best = std::move(trial);
        } else {
          hi = mid;
        }
      }
    }
    size = lo;
    lines = std::move(best);
  }
  if (style.overflow == TextOverflow::Clamp) {
    // Only the height is tested here, and lines are dropped from the end.
    size_t keep = lines.size();
    while (keep > 1 && BlockHeight(atlas, keep, size, font) > box.y + kSlack) --keep;
    if (keep < lines.size()) {
      lines.resize(keep);
      out.truncated = true;
    }
  }

  out.fontSize = size;
  // Must be measured before the loop below moves the strings out of `lines`.
  out.textSize = {Widest(atlas, lines, size, font), BlockHeight(atlas, lines.size(), size, font)};
  switch (style.overflow) {
    case TextOverflow::ResizeFreely: out.boxSize = out.textSize; break;
    case TextOverflow::ResizeHeight: out.boxSize = {box.x, out.textSize.y}; break;
    default: out.boxSize = box; break;
  }

  const float lineHeight = atlas.LineHeight(size, font);
  // A block of 24 with ascent 19 in a box 100 high puts the first baseline at 38 + 19 = 57. A
  // block taller than the box sticks out equally above and below.
  const float top = (out.boxSize.y - out.textSize.y) / 2 + atlas.Ascent(size, font);
  for (size_t k = 0; k < lines.size(); ++k) {
    LaidLine line;
    line.text = std::move(lines[k]);
    line.width = atlas.LineWidth(line.text, size, font);
    line.baseline = top + float(k) * lineHeight;
    switch (style.alignment) {
      case TextAlignment::Left: line.x = 0; break;
      // Negative when the line is wider than the box, so it overhangs both sides evenly.
      case TextAlignment::Center: line.x = (out.boxSize.x - line.width) / 2; break;
      case TextAlignment::Right: line.x = out.boxSize.x - line.width; break;
    }
    float pen = line.x;
    // Adds kerning and advances in the same order as LineWidth(), so the pen ends at the line's x
    // plus its width. Spaces get an entry too, although Glyph() returns null for them.
    for (size_t i = 0; i < line.text.size(); ++i) {
      if (i > 0) pen += atlas.Kerning(line.text[i - 1], line.text[i], size, font);
      out.glyphs.push_back({line.text[i], {pen, line.baseline}});
      pen += atlas.Advance(line.text[i], size, font);
    }
    out.lines.push_back(std::move(line));
  }
  return out;
}

}  // namespace rl
