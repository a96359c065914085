// test_frame_pacer.cpp — when a paced frame may be presented, on made-up times (no sleeping).
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/frame_pacer.h"

namespace rl {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Microseconds from the first frame's start at which each frame is presented, given how long
// the work of each frame takes (the loop presents, then starts the next frame's work at once).
std::vector<long> PresentTimes(FramePacer& pacer, const std::vector<long>& workMicros) {
  const Clock::time_point start{};
  Clock::time_point now = start + std::chrono::hours(1);  // well away from the clock's epoch
  const Clock::time_point origin = now;
  std::vector<long> presents;
  for (long work : workMicros) {
    now += microseconds(work);
    const Clock::time_point present = pacer.NextPresent(now);
    EXPECT_GE(present, now) << "a frame is never presented before it is ready";
    now = present;
    presents.push_back(long(std::chrono::duration_cast<microseconds>(now - origin).count()));
  }
  return presents;
}

TEST(FramePacer, FastFramesArePresentedOneSlotApart) {
  FramePacer pacer(50);  // 20 ms slots
  // The first frame goes at once; the others wait for their slot whatever their work took.
  EXPECT_EQ(PresentTimes(pacer, {1000, 2000, 500, 19000, 0}), (std::vector<long>{1000, 21000, 41000, 61000, 81000}));
}

TEST(FramePacer, ALateFrameIsMadeUpByTheNextAndAVeryLateOneStartsAgain) {
  FramePacer pacer(50);
  // Frame 2 is 5 ms late (no wait), so frame 3 waits only for its own slot at 41 ms, keeping
  // the rate. Frame 4 ends 30 ms after its slot, more than a whole frame late: it goes at once
  // and the slots count from there instead of rushing three frames out back to back.
  EXPECT_EQ(PresentTimes(pacer, {1000, 25000, 1000, 50000, 1000}),
            (std::vector<long>{1000, 26000, 41000, 91000, 111000}));
}

TEST(FramePacer, NoRateMeansNoWaitAndANewRateStartsAfresh) {
  FramePacer off;
  EXPECT_EQ(off.rate(), 0);
  EXPECT_EQ(PresentTimes(off, {1000, 1000, 1000}), (std::vector<long>{1000, 2000, 3000}));
  FramePacer negative(-5);
  EXPECT_EQ(negative.rate(), 0);
  EXPECT_EQ(PresentTimes(negative, {10, 10}), (std::vector<long>{10, 20}));

  FramePacer pacer(100);  // 10 ms
  const Clock::time_point t = Clock::time_point{} + std::chrono::hours(1);
  EXPECT_EQ(pacer.NextPresent(t), t);
  EXPECT_EQ(pacer.NextPresent(t + milliseconds(1)), t + milliseconds(10));
  pacer.SetRate(25);  // 40 ms, counted from the next frame
  EXPECT_EQ(pacer.rate(), 25);
  EXPECT_EQ(pacer.NextPresent(t + milliseconds(12)), t + milliseconds(12));
  EXPECT_EQ(pacer.NextPresent(t + milliseconds(13)), t + milliseconds(52));
}

TEST(FramePacer, WaitSleepsOutEachSlot) {
  // Real sleeps: 12 frames at 200 a second take at least the 11 slots between them (a lower
  // bound only; how much longer depends on the machine).
  FramePacer pacer(200);
  const auto start = Clock::now();
  for (int i = 0; i < 12; ++i) pacer.Wait();
  EXPECT_GE(Clock::now() - start, milliseconds(55));
}

}  // namespace
}  // namespace rl
