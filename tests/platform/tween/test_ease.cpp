// test_ease.cpp — easing curves (ends, known midpoints, mirror symmetry, names) and key-framed
// curves.
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/tween/curve.h"

namespace rl {
namespace {

struct EaseCase {
  Ease ease;
  float quarter;  // value at t = 0.25
  float half;     // value at t = 0.5
};

// Values worked out by hand from each curve's formula.
const float kS = 1.70158f;  // back overshoot
const EaseCase kEases[] = {
    {Ease::Linear, 0.25f, 0.5f},
    {Ease::InQuad, 0.0625f, 0.25f},
    {Ease::OutQuad, 0.4375f, 0.75f},
    {Ease::InOutQuad, 0.125f, 0.5f},
    {Ease::InCubic, 0.015625f, 0.125f},
    {Ease::OutCubic, 0.578125f, 0.875f},
    {Ease::InOutCubic, 0.0625f, 0.5f},
    {Ease::InSine, 1 - std::cos(std::numbers::pi_v<float> / 8), 1 - std::sqrt(0.5f)},
    {Ease::OutSine, std::sin(std::numbers::pi_v<float> / 8), std::sqrt(0.5f)},
    {Ease::InOutSine, (1 - std::sqrt(0.5f)) / 2, 0.5f},
    {Ease::InBack, (kS + 1) / 64 - kS / 16, (kS + 1) / 8 - kS / 4},
    {Ease::OutBack, 1 - ((kS + 1) * 27 / 64 - kS * 9 / 16), 1 - ((kS + 1) / 8 - kS / 4)},
    // Out-bounce arcs: 7.5625 t^2 up to t = 1/2.75, then 0.75 + 7.5625 (t - 1.5/2.75)^2 up to
    // 2/2.75, then 0.9375 + 7.5625 (t - 2.25/2.75)^2 up to 2.5/2.75; in-bounce mirrors it.
    {Ease::InBounce, 1 - (7.5625f * std::pow(0.75f - 2.25f / 2.75f, 2.f) + 0.9375f), 1 - 0.765625f},
    {Ease::OutBounce, 7.5625f * 0.0625f, 0.765625f},
    {Ease::InOutBounce, (1 - 0.765625f) / 2, 0.5f},
};

TEST(Ease, KnownValuesAtEndsQuarterAndHalf) {
  for (const EaseCase& c : kEases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)));
    EXPECT_NEAR(Evaluate(c.ease, 0.f), 0.f, 1e-6f);
    EXPECT_NEAR(Evaluate(c.ease, 1.f), 1.f, 1e-6f);
    EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.quarter, 1e-5f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5f);
  }
}

TEST(Ease, OutIsInMirroredAndInOutIsSymmetric) {
  const Ease pairs[][3] = {{Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
                           {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
                           {Ease::InSine, Ease::OutSine, Ease::InOutSine},
                           {Ease::InBack, Ease::OutBack, Ease::InOutBack},
                           {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}};
  for (auto& [in, out, inOut] : pairs) {
    SCOPED_TRACE(std::string(EaseName(in)));
    for (float t = 0; t <= 1.0001f; t += 0.05f) {
      EXPECT_NEAR(Evaluate(out, t), 1 - Evaluate(in, 1 - t), 1e-5f) << "t=" << t;
      EXPECT_NEAR(Evaluate(inOut, t), 1 - Evaluate(inOut, 1 - t), 1e-5f) << "t=" << t;
    }
  }
}

TEST(Ease, BackOvershootsOthersStayInRangeAndInputIsClamped) {
  EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.f);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.f);
  for (Ease e : {Ease::InQuad, Ease::OutCubic, Ease::InOutSine, Ease::OutBounce, Ease::InOutBounce})
    for (float t = 0; t <= 1.0001f; t += 0.01f) {
      EXPECT_GE(Evaluate(e, t), -1e-6f);
      EXPECT_LE(Evaluate(e, t), 1 + 1e-6f);
    }
  EXPECT_EQ(Evaluate(Ease::OutQuad, -2.f), 0.f);
  EXPECT_EQ(Evaluate(Ease::OutQuad, 3.f), 1.f);
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRejected) {
  for (int i = 0; i <= int(Ease::Custom); ++i) {
    const Ease e = Ease(i);
    ASSERT_FALSE(EaseName(e).empty());
    EXPECT_EQ(ParseEase(EaseName(e)), e);
  }
  EXPECT_FALSE(ParseEase("easeInQuad").has_value());
  EXPECT_FALSE(ParseEase("").has_value());
}

TEST(Curve, KeysWithoutTangentsMakeStraightSegments) {
  // Up to 0.8 at half time, then on to 1: two straight pieces, keys given out of order.
  const Curve c({{1, 1, {}, {}}, {0, 0, {}, {}}, {0.5f, 0.8f, {}, {}}});
  EXPECT_NEAR(c.Evaluate(0.25f), 0.4f, 1e-6f);
  EXPECT_NEAR(c.Evaluate(0.5f), 0.8f, 1e-6f);
  EXPECT_NEAR(c.Evaluate(0.75f), 0.9f, 1e-6f);
}

TEST(Curve, TangentsShapeTheSegmentAndEndsHold) {
  const Curve flat = Curve::EaseInOut();  // flat at both ends: the smoothstep curve
  EXPECT_NEAR(flat.Evaluate(0.25f), 0.25f * 0.25f * (3 - 2 * 0.25f), 1e-6f);
  EXPECT_NEAR(flat.Evaluate(0.5f), 0.5f, 1e-6f);
  // A tangent of 2 leaving the first key: steeper than the straight line near the start.
  const Curve steep({{0, 0, 0.f, 2.f}, {1, 1, 1.f, 1.f}});
  EXPECT_GT(steep.Evaluate(0.1f), 0.1f);
  // Outside the keys the end values hold; no keys: the straight line clamped to 0..1.
  EXPECT_EQ(steep.Evaluate(-1.f), 0.f);
  EXPECT_EQ(steep.Evaluate(2.f), 1.f);
  const Curve none;
  EXPECT_EQ(none.Evaluate(0.3f), 0.3f);
  EXPECT_EQ(none.Evaluate(1.5f), 1.f);
}

TEST(Curve, AddKeyKeepsTimeOrder) {
  Curve c = Curve::Linear();
  c.AddKey({0.5f, 0.2f, {}, {}});
  ASSERT_EQ(c.keys().size(), 3u);
  EXPECT_EQ(c.keys()[1].time, 0.5f);
  EXPECT_NEAR(c.Evaluate(0.25f), 0.1f, 1e-6f);
}

}  // namespace
}  // namespace rl
