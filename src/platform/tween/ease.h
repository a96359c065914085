// ease.h — easing curves: how a tween's progress (0..1 of its time) maps to progress of its value.
//
// Sections: the Ease enum; Evaluate; names for content files.
// Every curve gives 0 at t = 0 and 1 at t = 1. Back curves overshoot (go below 0 or above 1
// between the ends); bounce curves stay within 0..1.
#pragma once
#include <optional>
#include <string_view>

namespace rl {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  // A key-framed curve owned by the tween (see curve.h); Evaluate() treats it as Linear.
  Custom,
};

// Eased progress for time progress `t` (clamped to 0..1). Unitless.
float Evaluate(Ease ease, float t);

// The enumerator's name as written in content files ("InOutQuad"); "" for an invalid value.
std::string_view EaseName(Ease ease);
// The ease with that name, or nothing.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace rl
