// playhead.h — where a tween is in its run: progress through a cycle, direction, start delay.
//
// Shared by the UI tween components and the move/rotate/scale tweens, so that once, loop and
// ping-pong mean the same thing everywhere:
//   Once      runs from 0 to 1 (or 1 to 0 when reversed) and then reports it has finished
//   Loop      starts again from the beginning each time it reaches the end; never finishes
//   PingPong  turns round at each end; never finishes
#pragma once
#include <optional>
#include <string_view>

namespace rl {

enum class LoopType { Once, Loop, PingPong };

std::string_view LoopTypeName(LoopType loop);
std::optional<LoopType> ParseLoopType(std::string_view name);

class Playhead {
 public:
  enum class Step { Waiting, Playing, Finished };

  // Progress through the current cycle, 0..1.
  float factor() const { return factor_; }
  // +1 playing forward (towards 1), -1 in reverse (towards 0).
  int direction() const { return direction_; }
  void SetDirection(int direction) { direction_ = direction < 0 ? -1 : 1; }
  void SetFactor(float factor);

  // Back to the start: factor 0, forward, the start delay to be waited again.
  void Reset();

  // Advances by `seconds` of time through cycles of `duration` seconds, after waiting `delay`
  // seconds the first time it is advanced since the last Reset(). A duration of 0 or less
  // jumps to the end. Finished is reported once, by the step that reaches the end of a Once run.
  Step Advance(float seconds, float duration, float delay, LoopType loop);

 private:
  float factor_ = 0;
  int direction_ = 1;
  bool delayArmed_ = false;
  float delayLeft_ = 0;
};

}  // namespace rl
