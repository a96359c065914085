// playhead.cpp — cycle arithmetic for once, loop and ping-pong runs.
#include "platform/tween/playhead.h"

#include <algorithm>
#include <cmath>

namespace rl {

std::string_view LoopTypeName(LoopType loop) {
  switch (loop) {
    case LoopType::Once: return "Once";
    case LoopType::Loop: return "Loop";
    case LoopType::PingPong: return "PingPong";
  }
  return {};
}

std::optional<LoopType> ParseLoopType(std::string_view name) {
  for (LoopType l : {LoopType::Once, LoopType::Loop, LoopType::PingPong})
    if (LoopTypeName(l) == name) return l;
  return std::nullopt;
}

void Playhead::SetFactor(float factor) { factor_ = std::clamp(factor, 0.f, 1.f); }

void Playhead::Reset() {
  factor_ = 0;
  direction_ = 1;
  delayArmed_ = false;
  delayLeft_ = 0;
}

Playhead::Step Playhead::Advance(float seconds, float duration, float delay, LoopType loop) {
  seconds = std::max(seconds, 0.f);
  if (!delayArmed_) {
    delayArmed_ = true;
    delayLeft_ = std::max(delay, 0.f);
  }
  if (delayLeft_ > 0) {
    delayLeft_ -= seconds;
    if (delayLeft_ > 0) return Step::Waiting;
    seconds = -delayLeft_;  // the part of this step left after the delay
    delayLeft_ = 0;
  }

  if (duration <= 0) {
    // Nothing to animate over: straight to the end of the current direction.
    factor_ = direction_ > 0 ? 1.f : 0.f;
    return loop == LoopType::Once ? Step::Finished : Step::Playing;
  }
  const float step = seconds / duration;

  switch (loop) {
    case LoopType::Once: {
      // The end counts as reached within a hair, so that N frames of duration/N end the run
      // on the Nth frame despite rounding.
      constexpr float kEndSlack = 1e-5f;
      factor_ += step * float(direction_);
      if (direction_ > 0 && factor_ >= 1 - kEndSlack) {
        factor_ = 1;
        return Step::Finished;
      }
      if (direction_ < 0 && factor_ <= kEndSlack) {
        factor_ = 0;
        return Step::Finished;
      }
      return Step::Playing;
    }
    case LoopType::Loop: {
      float f = factor_ + step * float(direction_);
      f -= std::floor(f);
      factor_ = f;
      return Step::Playing;
    }
    case LoopType::PingPong: {
      // A ping-pong run is a phase going round 0..2: forward over 0..1, back over 1..2.
      float phase = direction_ > 0 ? factor_ : 2 - factor_;
      phase = std::fmod(phase + step, 2.f);
      if (phase <= 1) {
        factor_ = phase;
        direction_ = 1;
      } else {
        factor_ = 2 - phase;
        direction_ = -1;
      }
      return Step::Playing;
    }
  }
  return Step::Playing;
}

}  // namespace rl
