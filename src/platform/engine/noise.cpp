// noise.cpp — two-dimensional gradient noise on a fixed permutation of 0..255.
#include "platform/engine/noise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace rl {
namespace {

// A fixed shuffle of 0..255, repeated once so that lookups of i + 1 need no wrap.
const std::array<uint8_t, 512>& Permutation() {
  static const std::array<uint8_t, 512> table = [] {
    std::array<uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[size_t(i)] = uint8_t(i);
    // Fisher–Yates with a small fixed generator: the same table on every machine.
    uint32_t state = 0x9E3779B9u;
    for (int i = 255; i > 0; --i) {
      state = state * 1664525u + 1013904223u;
      std::swap(p[size_t(i)], p[size_t((state >> 8) % uint32_t(i + 1))]);
    }
    std::array<uint8_t, 512> out{};
    for (int i = 0; i < 512; ++i) out[size_t(i)] = p[size_t(i & 255)];
    return out;
  }();
  return table;
}

float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// Dot product of the lattice point's gradient (one of eight directions) with the offset.
float Gradient(uint8_t hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

float PerlinNoise(float x, float y) {
  const auto& p = Permutation();
  const float fx = std::floor(x), fy = std::floor(y);
  const int xi = int(int64_t(fx) & 255), yi = int(int64_t(fy) & 255);
  const float dx = x - fx, dy = y - fy;
  const float u = Fade(dx), v = Fade(dy);
  const uint8_t aa = p[size_t(p[size_t(xi)] + yi)], ab = p[size_t(p[size_t(xi)] + yi + 1)];
  const uint8_t ba = p[size_t(p[size_t(xi + 1)] + yi)], bb = p[size_t(p[size_t(xi + 1)] + yi + 1)];
  const float x1 = Gradient(aa, dx, dy) + u * (Gradient(ba, dx - 1, dy) - Gradient(aa, dx, dy));
  const float x2 = Gradient(ab, dx, dy - 1) + u * (Gradient(bb, dx - 1, dy - 1) - Gradient(ab, dx, dy - 1));
  const float n = x1 + v * (x2 - x1);  // within about -1..1
  return std::clamp(0.5f + 0.5f * n, 0.f, 1.f);
}

}  // namespace rl
