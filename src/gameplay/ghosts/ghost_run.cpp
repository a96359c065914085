// ghost_run.cpp — the run's small helpers: the dashboard's time against the ghost, and the
// signature that names a course.
#include "gameplay/ghosts/ghost_run.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace redline {

std::string GhostSplitText(float seconds) {
  const long hundredths = std::isfinite(seconds) ? std::lround(double(seconds) * 100.0) : 0;
  if (hundredths == 0) return "0.00";
  const long a = std::labs(hundredths);
  char text[32];
  std::snprintf(text, sizeof text, "%c%ld.%02ld", hundredths < 0 ? '-' : '+', a / 100, a % 100);
  return text;
}

uint32_t CourseSignature(const std::vector<rl::Vec3>& checkpoints, int laps) {
  // FNV-1a over the centimetre coordinates and the laps.
  uint32_t h = 2166136261u;
  auto mix = [&h](int32_t v) {
    for (int i = 0; i < 4; ++i) {
      h ^= uint8_t(uint32_t(v) >> (8 * i));
      h *= 16777619u;
    }
  };
  mix(int32_t(checkpoints.size()));
  mix(laps);
  for (const rl::Vec3& p : checkpoints)
    for (int a = 0; a < 3; ++a) mix(int32_t(std::lround(double(p[a]) * 100.0)));
  return h;
}

}  // namespace redline
