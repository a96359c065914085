// text_atlas_utf8.cpp — UTF-8 decoding and encoding.
#include "platform/ui/text_atlas_utf8.h"

namespace rl {

char32_t NextCodePoint(std::string_view text, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int length = 0;
  char32_t cp = 0;
  // Smallest value that needs this many bytes. The pair C0 80 decodes to 0, below 0x80, and is
  // rejected as overlong.
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, minimum = 0x10000;
  } else {
    ++pos;  // a continuation byte without a lead, or 0xF8..0xFF
    return kReplacementCharacter;
  }
  for (int k = 1; k < length; ++k) {
    if (pos + k >= text.size() || (byte(pos + k) & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so E2 followed by 41 reads as U+FFFD and then 'A'.
      ++pos;  // truncated: the next byte starts afresh
      return kReplacementCharacter;
    }
    cp = cp << 6 | (byte(pos + k) & 0x3F);
  }
  // The sequence is well formed in shape by now, so it is consumed whole even if its value is
  // refused below, giving one U+FFFD instead of one per byte.
  pos += length;
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacementCharacter;
  return cp;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // Each code point uses up at least one byte, so the byte count is an upper bound and the string
  // never has to grow.
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) out.push_back(NextCodePoint(text, pos));
  return out;
}

std::string EncodeUtf8(char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
  std::string out;
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+20AC, for example, becomes E2 82 AC: its top 4 bits, then two groups of 6.
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
  return out;
}

}  // namespace rl
