// test_playhead.cpp — the cycle arithmetic behind every tween: once, loop, ping-pong, reverse,
// delay and zero duration.
#include "platform/tween/playhead.h"

#include <gtest/gtest.h>

namespace rl {
namespace {

using Step = Playhead::Step;

TEST(Playhead, AdvancesThroughCyclesByLoopType) {
  struct Case {
    LoopType loop;
    int direction;
    float seconds;  // advanced in one step over a 2 s cycle from the start of that direction
    float factor;   // expected progress after it
    int directionAfter;
    // The step result is checked as well as the factor, because a Once run that ends and a looping
    // run that passes its end can both land on a valid factor.
    Step step;
  };
  const Case cases[] = {
      {LoopType::Once, 1, 1.0f, 0.5f, 1, Step::Playing},      {LoopType::Once, 1, 3.0f, 1.0f, 1, Step::Finished},
      {LoopType::Once, -1, 3.0f, 0.0f, -1, Step::Finished},   {LoopType::Loop, 1, 2.5f, 0.25f, 1, Step::Playing},
      {LoopType::Loop, -1, 0.5f, 0.75f, -1, Step::Playing},   {LoopType::PingPong, 1, 2.5f, 0.75f, -1, Step::Playing},
      {LoopType::PingPong, 1, 4.5f, 0.25f, 1, Step::Playing}, {LoopType::PingPong, -1, 2.5f, 0.25f, 1, Step::Playing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(LoopTypeName(c.loop)) + " dir " + std::to_string(c.direction) + " for " +
                 std::to_string(c.seconds) + " s");
    Playhead p;
    p.SetDirection(c.direction);
    // A backward run starts at factor 1, the end it travels away from. Looping back for 0.5 s of
    // the 2 s cycle therefore gives 1 - 0.25 = 0.75. Ping-pong forward for 4.5 s covers 2.25
    // cycles: two turns restore direction 1, and the last quarter leaves 0.25.
    p.SetFactor(c.direction > 0 ? 0.f : 1.f);
    EXPECT_EQ(p.Advance(c.seconds, 2.f, 0.f, c.loop), c.step);
    EXPECT_NEAR(p.factor(), c.factor, 1e-5f);
    EXPECT_EQ(p.direction(), c.directionAfter);
  }
}

TEST(Playhead, FinishedIsReportedOnlyByTheStepThatReachesTheEnd) {
  Playhead p;
  int finished = 0;
  // Ninety steps are more than the sixty needed, so a run that ends late fails on its frame
  // number.
  for (int i = 0; i < 90; ++i)
    if (p.Advance(1.f / 60, 1.f, 0.f, LoopType::Once) == Step::Finished) {
      ++finished;
      EXPECT_EQ(i, 59) << "a one-second run ends on its 60th frame";
      break;
    }
  EXPECT_EQ(finished, 1);
}

TEST(Playhead, DelayIsWaitedOnceUntilReset) {
  Playhead p;
  EXPECT_EQ(p.Advance(0.3f, 1.f, 0.5f, LoopType::Once), Step::Waiting);
  EXPECT_EQ(p.factor(), 0.f);
  // The two steps add up to 0.6 s against a 0.5 s delay, and the 0.1 s left over is played in the
  // same step.
  EXPECT_EQ(p.Advance(0.3f, 1.f, 0.5f, LoopType::Once), Step::Playing);  // 0.1 s past the delay
  EXPECT_NEAR(p.factor(), 0.1f, 1e-5f);
  EXPECT_EQ(p.Advance(0.3f, 1.f, 0.5f, LoopType::Once), Step::Playing);  // no second delay
  EXPECT_NEAR(p.factor(), 0.4f, 1e-5f);
  p.Reset();
  EXPECT_EQ(p.factor(), 0.f);
  EXPECT_EQ(p.Advance(0.3f, 1.f, 0.5f, LoopType::Once), Step::Waiting);
}

TEST(Playhead, ZeroDurationJumpsToTheEnd) {
  Playhead once;
  EXPECT_EQ(once.Advance(0.f, 0.f, 0.f, LoopType::Once), Step::Finished);
  EXPECT_EQ(once.factor(), 1.f);
  Playhead loop;
  // A loop has no end to report, so even with no length it stays Playing, resting at factor 1.
  EXPECT_EQ(loop.Advance(0.1f, 0.f, 0.f, LoopType::Loop), Step::Playing);
  EXPECT_EQ(loop.factor(), 1.f);
}

}  // namespace
}  // namespace rl
