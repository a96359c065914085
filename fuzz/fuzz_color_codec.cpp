// fuzz_color_codec.cpp — the save store's colour codec on any text: decoding never fails
// loudly or reads out of bounds, and what it decodes encodes back to the same colour.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "save/color_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const rl::Color c = redline::DecodeColor(text);
  const rl::Color again = redline::DecodeColor(redline::EncodeColor(c));
  const float a[4] = {c.r, c.g, c.b, c.a}, b[4] = {again.r, again.g, again.b, again.a};
  for (int i = 0; i < 4; ++i)
    if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i])))) std::abort();
  return 0;
}
