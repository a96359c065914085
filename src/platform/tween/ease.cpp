// ease.cpp — the easing formulas (the usual Penner curves) and their names.
#include "platform/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace rl {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;             // overshoot of the back curves (about 10%)
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot for the two-sided curve

// Four parabolas of the same steepness, each shifted to its own low point. Since d * d = n,
// neighbours meet at 1: at t = 1/d the first gives 1, and the second gives 0.25 + 0.75. Changing
// one constant alone breaks these joins.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

constexpr std::array<std::pair<std::string_view, Ease>, 17> kNames{{
    {"Linear", Ease::Linear},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
    {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
    {"InBounce", Ease::InBounce},
    {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
    {"Custom", Ease::Custom},
}};

}  // namespace

float Evaluate(Ease ease, float t) {
  // The ends are exact for every curve, whatever the rounding of its formula.
  if (!(t > 0)) return 0;  // NaN included
  if (t >= 1) return 1;
  // Time left to the end. An Out curve is its In curve turned round, 1 - In(u).
  const float u = 1 - t;
  switch (ease) {
    case Ease::Linear:
    case Ease::Custom: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - u * u;
    // Each half is the In or Out curve at double speed and half height: 0.25 gives 0.125, 0.75
    // gives 0.875, and both halves meet at 0.5.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - u * u * u;
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return (1 - std::cos(t * kPi)) / 2;
    // The squared term wins early on, which pulls the result below 0: about -0.088 at t = 0.5.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1 - ((kBack + 1) * u * u * u - kBack * u * u);
    case Ease::InOutBack: {
      const float s = kBackInOut;
      if (t < 0.5f) {
        const float x = 2 * t;
        return x * x * ((s + 1) * x - s) / 2;
      }
      // x now runs from -1 to 0. At x = -1 this gives (-1 + 2) / 2 = 0.5, where the first half
      // ended.
      const float x = 2 * t - 2;
      return (x * x * ((s + 1) * x + s) + 2) / 2;
    }
    case Ease::InBounce: return 1 - OutBounce(u);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value that is no enumerator; it is treated as linear.
  return t;
}

std::string_view EaseName(Ease ease) {
  for (auto& [name, value] : kNames)
    if (value == ease) return name;
  return {};
}

// The match is exact, including case: "inquad" gives nothing.
std::optional<Ease> ParseEase(std::string_view name) {
  for (auto& [n, value] : kNames)
    if (n == name) return value;
  return std::nullopt;
}

}  // namespace rl
