// color_codec.cpp — colour ⇄ stored string (see color_codec.h).
#include "save/color_codec.h"

#include <array>
#include <bit>
#include <cstdint>

#include "save/base64.h"

namespace redline {

namespace {

// Turns a colour into a tagged byte block and hands it to the Base64 functions, and reverses that
// on reading. The type byte written first is checked before the floats are touched, and a failed
// check yields the clear colour instead of an error.
constexpr uint8_t kFloatArrayType = 0;

void PutFloat(float value, uint8_t* out) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  // Shifting fixes the byte order whatever the host's own order is.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

float GetFloat(const uint8_t* in) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= uint32_t{in[i]} << (8 * i);
  return std::bit_cast<float>(bits);
}

}  // namespace

std::string EncodeColor(const rl::Color& color) {
  std::array<uint8_t, 17> bytes{};
  bytes[0] = kFloatArrayType;
  PutFloat(color.r, &bytes[1]);
  PutFloat(color.g, &bytes[5]);
  PutFloat(color.b, &bytes[9]);
  PutFloat(color.a, &bytes[13]);
  return Base64Encode(bytes);
}

rl::Color DecodeColor(std::string_view text) {
  const auto bytes = Base64Decode(text);
  if (!bytes || bytes->empty() || (*bytes)[0] != kFloatArrayType) return rl::Color::Clear();
  const std::size_t payload = bytes->size() - 1;
  // 17 bytes leave a payload of 16, exactly four floats; 13 bytes leave 12 and are refused.
  if (payload % 4 != 0 || payload / 4 < 4) return rl::Color::Clear();
  const uint8_t* f = bytes->data() + 1;
  return {GetFloat(f), GetFloat(f + 4), GetFloat(f + 8), GetFloat(f + 12)};
}

}  // namespace redline
