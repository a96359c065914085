// hsb_color.h — a colour as hue, saturation, brightness and alpha (each 0..1), converted to and
// from RGBA by the usual hexcone model (HSV). Hue 0 and 1 are both red.
#pragma once
#include "platform/engine/color.h"

namespace rl {

struct HsbColor {
  float h = 0, s = 0, b = 0, a = 1;

  HsbColor() = default;
  HsbColor(float hue, float saturation, float brightness, float alpha = 1)
      : h(hue), s(saturation), b(brightness), a(alpha) {}

  // The HSB of an RGB colour; a grey (no saturation) has hue 0, black has saturation 0 too.
  // Components outside 0..1 are clamped first.
  static HsbColor FromRgb(const Color& c);
  // The RGB of this colour, alpha carried over; components are clamped to 0..1 first, and a
  // hue of 1 wraps to 0.
  Color ToRgb() const;
};

}  // namespace rl
