// frame_pacer.h — keeps a loop to a frame rate by sleeping out what is left of each frame's slot.
//
// What the window does when presenting does not wait for the display (vsync off, or refused by
// the driver as under Xvfb), and what the headless loop does at real time: without it a loop
// draws as fast as the machine can and burns every core.
//
// Slots follow each other exactly 1/rate apart, so a sleep that overshoots is made up by the next
// frame and the rate holds on average; a loop that falls more than a whole frame behind starts
// again from the present instead of rushing to catch up.
#pragma once
#include <chrono>

namespace rl {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // `framesPerSecond` <= 0: no pacing, Wait() returns at once.
  explicit FramePacer(double framesPerSecond = 0) { SetRate(framesPerSecond); }

  // Frames per second to keep to (<= 0: none). Starts the slots again.
  void SetRate(double framesPerSecond);
  double rate() const { return rate_; }

  // Sleeps until the current frame's slot ends. Call once a frame, just before presenting it.
  void Wait();
  // When the frame that is ready at `now` may be presented (never before `now`), and moves on
  // to the next slot. What Wait() sleeps until.
  Clock::time_point NextPresent(Clock::time_point now);

 private:
  double rate_ = 0;
  Clock::duration period_{};
  Clock::time_point slot_{};  // when the next frame may be presented
  bool started_ = false;
};

}  // namespace rl
