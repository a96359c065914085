// text_atlas_utf8.h — decoding UTF-8 text into Unicode code points for the text atlas.
//
// Malformed input never stops decoding: a stray continuation byte, a truncated sequence, an
// overlong form, a surrogate or a value above U+10FFFF each read as one U+FFFD and decoding
// carries on with the next byte.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace rl {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point starting at text[pos]; advances pos past it (by at least one byte).
// Call only with pos < text.size().
char32_t NextCodePoint(std::string_view text, size_t& pos);

// Every code point of the text, in order.
std::u32string DecodeUtf8(std::string_view text);

// The UTF-8 form of one code point (U+FFFD for values that are not scalar values).
std::string EncodeUtf8(char32_t codePoint);

}  // namespace rl
