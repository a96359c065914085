// base64.h — Base64 with the standard alphabet (A–Z a–z 0–9 + /) and '=' padding.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace redline {

// Encodes `bytes`; the result's length is always a multiple of four.
std::string Base64Encode(std::span<const uint8_t> bytes);

// Decodes padded standard Base64. Returns nothing for text that is not: a length that is not a
// multiple of four, a character outside the alphabet (whitespace included), or '=' anywhere but
// in the last one or two places.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace redline
