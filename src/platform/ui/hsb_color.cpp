/*
 * Converts between RGB and hue, saturation and brightness by splitting the hue circle into six
 * equal sectors.
 */
#include "platform/ui/hsb_color.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

HsbColor HsbColor::FromRgb(const Color& c) {
  const float r = Clamp01(c.r), g = Clamp01(c.g), b = Clamp01(c.b);
  const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
  const float d = mx - mn;
  HsbColor out;
  out.b = mx;
  out.s = mx > 0 ? d / mx : 0;
  out.a = Clamp01(c.a);
  if (d <= 0) return out;
  float h;
  if (mx == r) {
    h = (g - b) / d;
    // Reds that lean to blue come out negative and wrap: (1, 0, 0.5) gives -0.5, then 5.5, and a
    // hue of about 0.917.
    if (h < 0) h += 6;
  } else if (mx == g) {
    h = (b - r) / d + 2;
  } else {
    h = (r - g) / d + 4;
  }
  out.h = h / 6;
  return out;
}

Color HsbColor::ToRgb() const {
  float hue = Clamp01(h);
  if (hue >= 1) hue = 0;
  const float sat = Clamp01(s), v = Clamp01(b);
  const float sector = hue * 6;
  const int i = std::min(int(std::floor(sector)), 5);
  const float f = sector - float(i);
  // Hue 0.25 at full saturation and brightness: sector 1.5, i = 1, f = 0.5, so p = 0, q = 0.5 and
  // the result is (0.5, 1, 0).
  const float p = v * (1 - sat), q = v * (1 - sat * f), t = v * (1 - sat * (1 - f));
  switch (i) {
    case 0: return {v, t, p, Clamp01(a)};
    case 1: return {q, v, p, Clamp01(a)};
    case 2: return {p, v, t, Clamp01(a)};
    case 3: return {p, q, v, Clamp01(a)};
    case 4: return {t, p, v, Clamp01(a)};
    default: return {v, p, q, Clamp01(a)};
  }
}

}  // namespace rl
