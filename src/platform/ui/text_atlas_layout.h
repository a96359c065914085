// text_atlas_layout.h — laying text out in a label's box: line breaking, alignment and the
// overflow modes, in the box's own units (reference pixels for labels).
//
// Lines break at '\n' and, where the mode wraps, at spaces when the next word would pass the
// box's width; a word wider than the box breaks between characters. The spaces at a wrap are
// dropped. Each line is aligned left, centred or right in the box; the block of lines is
// centred vertically.
//
// Overflow modes:
//   Shrink        wraps; when the text does not fit the box the font gets smaller (down to
//                 minFontSize) until it does.
//   Clamp         wraps; lines that do not fit the box's height are dropped (the first line
//                 always stays).
//   ResizeFreely  no wrapping: the box becomes the size of the text.
//   ResizeHeight  wraps at the width; the box's height becomes the text's.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/label.h"
#include "platform/ui/text_atlas.h"

namespace rl {

struct TextStyle {
  float fontSize = 24;  // glyph height, box units
  FontStyle font = FontStyle::Regular;
  TextAlignment alignment = TextAlignment::Center;
  TextOverflow overflow = TextOverflow::Shrink;
  float minFontSize = 4;  // Shrink stops here, box units
};

struct LaidGlyph {
  char32_t codePoint = 0;
  Vec2 pen{0, 0};  // pen position on the baseline, from the box's top-left (x right, y down)
};

struct LaidLine {
  std::u32string text;  // the line's code points (wrap spaces dropped)
  float x = 0;          // left edge, from the box's left
  float baseline = 0;   // from the box's top
  float width = 0;
};

struct TextLayout {
  std::vector<LaidLine> lines;
  std::vector<LaidGlyph> glyphs;  // every code point of every line, in order
  float fontSize = 0;             // the size used (smaller than asked after shrinking)
  Vec2 textSize{0, 0};            // widest line x height of the block
  Vec2 boxSize{0, 0};             // the box after resizing (the given box otherwise)
  bool truncated = false;         // Clamp dropped lines, or Shrink could not fit at minFontSize
};

// Lays `utf8` out in a box of `box` units.
TextLayout LayOutText(const TextAtlas& atlas, std::string_view utf8, const Vec2& box, const TextStyle& style);

// The lines `utf8` breaks into at `size` within `maxWidth` (no limit when maxWidth <= 0), as
// UTF-8: what LayOutText does for the wrapping modes.
std::vector<std::string> WrapText(const TextAtlas& atlas, std::string_view utf8, float size, float maxWidth,
                                  FontStyle font = FontStyle::Regular);

}  // namespace rl
