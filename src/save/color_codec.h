// color_codec.h — how a colour is stored in the save store: as a string.
//
// The string is the Base64 text (standard alphabet, padded) of 17 bytes: a type byte 0 ("array
// of floats") followed by red, green, blue and alpha as IEEE-754 single-precision floats in
// little-endian byte order. Opaque white is 00 | 00 00 80 3F ×4, "AAAAgD8AAIA/AACAPwAAgD8=".
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/color.h"

namespace redline {

// The colour's stored text (always 24 characters).
std::string EncodeColor(const rl::Color& color);

// The colour a stored text holds. Anything else reads as (0, 0, 0, 0): an empty or malformed
// text, a type byte other than 0, a payload that is not whole floats, or fewer than four floats.
// Of more than four floats the first four are used.
rl::Color DecodeColor(std::string_view text);

}  // namespace redline
