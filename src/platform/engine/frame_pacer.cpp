// frame_pacer.cpp — frame slots and the sleep to the end of one.
#include "platform/engine/frame_pacer.h"

#include <thread>

namespace rl {

void FramePacer::SetRate(double framesPerSecond) {
  rate_ = framesPerSecond > 0 ? framesPerSecond : 0;
  period_ = rate_ > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate_))
                      : Clock::duration::zero();
  started_ = false;
}

FramePacer::Clock::time_point FramePacer::NextPresent(Clock::time_point now) {
  if (period_ == Clock::duration::zero()) return now;
  // The first frame, or one more than a whole frame late: present now and count from here.
  if (!started_ || now > slot_ + period_) {
    slot_ = now;
    started_ = true;
  }
  const Clock::time_point present = slot_ > now ? slot_ : now;
  slot_ += period_;
  return present;
}

void FramePacer::Wait() {
  if (period_ == Clock::duration::zero()) return;
  const Clock::time_point now = Clock::now();
  const Clock::time_point present = NextPresent(now);
  if (present > now) std::this_thread::sleep_until(present);
}

}  // namespace rl
