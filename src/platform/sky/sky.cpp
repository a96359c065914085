/*
 * Keeps one process-wide clock hour and works out the sun's direction, strength and the sky's
 * colours from it on each call, so a changed hour shows at once; the colours all depend on
 * sunIntensity.
 */
#include "platform/sky/sky.h"

#include <algorithm>
#include <cmath>

namespace rl {

Sky& Sky::Get() {
  static Sky sky;
  return sky;
}

void Sky::SetHour(float hour) {
  // fmod keeps the sign: -1 stays -1 and becomes 23 below, while 25 gives 1.
  float h = std::fmod(hour, 24.f);
  if (h < 0) h += 24.f;
  hour_ = h;
}

Vec3 Sky::sunDirection() const {
  // The sun rises in the east (+x) at 6, stands highest at 12 and sets in the west at 18.
  const float angle = (hour_ - 6.f) / 12.f * glm::pi<float>();
  const Vec3 toSun(std::cos(angle), std::sin(angle), 0.35f);
  return -glm::normalize(toSun);
}

float Sky::sunIntensity() const {
  const float elevation = std::sin((hour_ - 6.f) / 12.f * glm::pi<float>());
  // The factor 1.4 holds full strength from about 9 to 15; a sun below the horizon clamps to 0.
  return std::clamp(elevation * 1.4f, 0.f, 1.f);
}

Color Sky::sunColor() const {
  const float t = sunIntensity();
  const Color low{1.0f, 0.55f, 0.3f, 1}, high{1.0f, 0.97f, 0.9f, 1};
  const Color moon{0.35f, 0.4f, 0.6f, 1};
  return t <= 0 ? moon : Color::Lerp(low, high, std::min(1.f, t * 1.5f));
}

Color Sky::skyColor() const {
  const float t = sunIntensity();
  return Color::Lerp({0.02f, 0.03f, 0.09f, 1}, {0.25f, 0.5f, 0.85f, 1}, t);
}

Color Sky::horizonColor() const {
  const float t = sunIntensity();
  const Color dusk{0.85f, 0.45f, 0.3f, 1};
  const Color day{0.75f, 0.85f, 0.95f, 1};
  const Color night{0.06f, 0.07f, 0.14f, 1};
  if (t <= 0) return night;
  return t < 0.4f ? Color::Lerp(dusk, day, t / 0.4f) : day;
}

}  // namespace rl
