// Resampling and pitch: on a known sine, the output length and the cycles per second follow the
// step; looping reads wrap without a seam; pitch changes bend smoothly; voices clamp and hold.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "platform/audio/resampler.h"
#include "platform/audio/voice_stream.h"

namespace rl::test {
namespace {

// `frames` of a sine; with two channels the right one is the left times `rightGain`.
std::vector<int16_t> Sine(size_t frames, double hz, int rate, double amplitude = 12000, int channels = 1,
                          double rightGain = -1) {
  // Samples are interleaved: frame i, channel c sits at i * channels + c.
  std::vector<int16_t> out(frames * size_t(channels));
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      out[i * size_t(channels) + size_t(c)] = int16_t(
          std::lround((c % 2 ? rightGain : 1.0) * amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / rate)));
  return out;
}

// How far apart two positions in a loop of `length` frames are.
double LoopDistance(double a, double b, double length) {
  const double d = std::fmod(std::abs(a - b), length);
  // Positions on either side of the wrap are close: 799.9 and 0.1 in a loop of 800 are 0.2 apart,
  // not 799.8. The fmod also lets a total that has not been wrapped be compared with a wrapped
  // position.
  return std::min(d, length - d);
}

// Sign changes of one channel (zeros take the sign before them).
int ZeroCrossings(const std::vector<int16_t>& x, int channels = 1, int channel = 0) {
  int count = 0;
  bool negative = false, started = false;
  for (size_t i = size_t(channel); i < x.size(); i += size_t(channels)) {
    if (x[i] == 0) continue;
    const bool n = x[i] < 0;
    // The first nonzero sample just sets the sign. A sine of 100 whole cycles has 200 half-waves
    // and so 199 changes between them, which is why the tests allow a small margin.
    if (started && n != negative) ++count;
    negative = n;
    started = true;
  }
  return count;
}

// Compares neighbours in the vector, so it suits mono; in interleaved stereo the neighbours would
// be left and right.
int LargestStep(const std::vector<int16_t>& x) {
  int m = 0;
  for (size_t i = 1; i < x.size(); ++i) m = std::max(m, std::abs(int(x[i]) - int(x[i - 1])));
  return m;
}

constexpr int kRate = 8000;

TEST(Resampler, WholeBufferLengthAndCyclesFollowTheStep) {
  const auto in = Sine(kRate, 100, kRate);  // one second, 100 cycles
  const int inCrossings = ZeroCrossings(in);
  ASSERT_NEAR(inCrossings, 200, 1);
  for (double step : {0.5, 0.8, 1.0, 1.25, 1.8, 2.0, 3.0}) {
    SCOPED_TRACE(step);
    const auto out = Resample(in, 1, step);
    // A partial last step still yields a frame: 8000 / 3 = 2666.7 gives 2667.
    EXPECT_EQ(out.size(), size_t(std::ceil(kRate / step)));
    EXPECT_EQ(out.size(), ResampledFrames(in.size(), step));
    // The same cycles, in 1/step of the time: the frequency is multiplied by the step.
    const int crossings = ZeroCrossings(out);
    EXPECT_NEAR(crossings, inCrossings, 1);
    const double seconds = double(out.size()) / kRate;
    // At step 2 about 200 crossings fall into half a second, 400 a second. One crossing more or
    // less is 0.5 %, inside the 1 % allowed.
    EXPECT_NEAR(crossings / seconds, inCrossings * step, inCrossings * step * 0.01);
  }
  EXPECT_EQ(Resample(in, 1, 1.0), in) << "step 1 copies";
  // An empty input and a zero step both give 0 frames, so the step of 0 is not divided by.
  EXPECT_EQ(ResampledFrames(0, 1.5), 0u);
  EXPECT_EQ(ResampledFrames(100, 0), 0u);
}

TEST(Resampler, LoopingReadScalesCyclesPerBlockWithPitch) {
  const auto loop = Sine(800, 100, kRate);  // exactly ten cycles
  for (double pitch : {0.5, 1.0, 1.5, 2.0, 2.9}) {
    SCOPED_TRACE(pitch);
    std::vector<int16_t> out(7000);  // 7/8 s: 87.5 cycles at pitch 1
    double position = 0;
    // `position` is read and written back, so successive calls continue the sound. Equal start and
    // end steps keep the pitch constant.
    EXPECT_EQ(ReadResampled(loop, 1, true, position, pitch, pitch, out.data(), out.size()), out.size());
    // 87.5 cycles with two crossings each make 175 at pitch 1.
    EXPECT_NEAR(ZeroCrossings(out), 175 * pitch, 2);
    // At pitch 1.5 the read advances 10500 frames, 13 laps of 800 and 100 more, so the position
    // should be 100.
    EXPECT_LT(LoopDistance(position, 7000 * pitch, 800), 1e-6);
    EXPECT_GE(position, 0);
    EXPECT_LT(position, 800);
    // No seam where the loop wraps: no step larger than the sine's own steepest at this pitch.
    const double steepest = 12000 * 2 * std::numbers::pi * 100 * pitch / kRate;
    EXPECT_LE(LargestStep(out), steepest + 2);
  }
  // At step 1 a loop of whole cycles repeats sample for sample.
  std::vector<int16_t> three(2400);
  double position = 0;
  ReadResampled(loop, 1, true, position, 1, 1, three.data(), three.size());
  for (size_t i = 0; i < three.size(); ++i) ASSERT_EQ(three[i], loop[i % 800]) << i;
}

TEST(Resampler, GlideAdvancesByTheMeanStep) {
  const auto loop = Sine(800, 100, kRate);
  std::vector<int16_t> out(1000);
  double position = 0;
  // The end step is approached but not used: it is where a following block would begin. 1499.5
  // wraps to position 699.5.
  ReadResampled(loop, 1, true, position, 1.0, 2.0, out.data(), out.size());
  // Steps 1, 1.001, ..., 1.999: 1000 + 999 * 1000 / 2 / 1000.
  EXPECT_LT(LoopDistance(position, 1499.5, 800), 1e-6);
}

TEST(Resampler, OneShotReadEndsInSilence) {
  const auto clip = Sine(100, 440, kRate);
  // Filled with 7 so that silence written by the read can be told from samples it left alone.
  std::vector<int16_t> out(150, 7);
  double position = 0;
  // The result counts frames taken from the clip, 100 here; the other 50 are filled with zeros and
  // not counted.
  EXPECT_EQ(ReadResampled(clip, 1, false, position, 1, 1, out.data(), out.size()), 100u);
  EXPECT_EQ(position, 100.0);
  EXPECT_TRUE(std::equal(clip.begin(), clip.end(), out.begin()));
  for (size_t i = 100; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << i;
  std::fill(out.begin(), out.end(), 7);
  // Reading on from the end returns 0 and still clears the whole buffer.
  EXPECT_EQ(ReadResampled(clip, 1, false, position, 1, 1, out.data(), out.size()), 0u);
  EXPECT_EQ(std::count(out.begin(), out.end(), 0), 150);
  // Nothing to read at all.
  double p = 0;
  // The size is in frames, not samples: 75 frames of two channels fill the 150 samples.
  EXPECT_EQ(ReadResampled({}, 2, true, p, 1, 1, out.data(), 75), 0u);
  EXPECT_EQ(std::count(out.begin(), out.end(), 0), 150);
}

TEST(Resampler, ChannelsStaySeparate) {
  const auto stereo = Sine(800, 100, kRate, 12000, 2);  // right = -left
  const auto out = Resample(stereo, 2, 1.5);
  ASSERT_EQ(out.size() % 2, 0u);
  // Exact equality needs both channels read at the same position and rounded alike on either side
  // of zero.
  for (size_t i = 0; i < out.size(); i += 2) ASSERT_EQ(out[i], -out[i + 1]) << i;
}

TEST(Resampler, ConvertsRateAndChannels) {
  struct Case {
    int inChannels, inRate, outChannels, outRate;
  };
  const std::vector<Case> cases = {
      {1, 22050, 2, 44100}, {1, 22050, 2, 48000}, {2, 44100, 2, 22050}, {1, 22050, 1, 22050}, {2, 22050, 1, 22050}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.inChannels << "ch " << c.inRate << " -> " << c.outChannels << "ch "
                                    << c.outRate);
    // The right channel is half the left, not its negative: averaged to mono, opposite channels
    // would cancel and leave no crossings to count.
    const auto in = Sine(size_t(c.inRate / 2), 441, c.inRate, 12000, c.inChannels, 0.5);  // half a second
    const auto out = ConvertPcm(in, c.inChannels, c.inRate, c.outChannels, c.outRate);
    const size_t frames = out.size() / size_t(c.outChannels);
    EXPECT_EQ(out.size() % size_t(c.outChannels), 0u);
    // The step is input rate over output rate: 11025 frames from 22050 to 44100 Hz have step 0.5
    // and become 22050.
    EXPECT_EQ(frames, ResampledFrames(in.size() / size_t(c.inChannels), double(c.inRate) / c.outRate));
    // Still half a second of 441 Hz.
    const int crossings = ZeroCrossings(out, c.outChannels, 0);
    // Half a second holds 220.5 cycles, so 441 half-waves.
    EXPECT_NEAR(crossings, 441, 2);
    if (c.inChannels == 1 && c.outChannels == 2) {
      for (size_t i = 0; i < out.size(); i += 2) ASSERT_EQ(out[i], out[i + 1]) << "mono reaches both sides";
    }
  }
  // Two channels to one are averaged.
  EXPECT_EQ(ConvertPcm(std::vector<int16_t>{1000, 3000, -500, -1500}, 2, 100, 1, 100),
            (std::vector<int16_t>{2000, -1000}));
  // A channel count of 0 gives an empty result.
  EXPECT_TRUE(ConvertPcm(std::vector<int16_t>{1, 2}, 0, 100, 1, 100).empty());
}

TEST(VoiceStream, ClampsPitch) {
  // NAN compares false with both limits, so it needs an answer of its own, the normal pitch 1; the
  // infinite pitch goes to the upper limit.
  const std::vector<std::pair<float, float>> cases = {{1.f, 1.f},
                                                      {1.8f, 1.8f},
                                                      {0.f, VoiceStream::kMinPitch},
                                                      {-2.f, VoiceStream::kMinPitch},
                                                      {100.f, VoiceStream::kMaxPitch},
                                                      {NAN, 1.f},
                                                      {INFINITY, VoiceStream::kMaxPitch}};
  for (auto [in, expected] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(VoiceStream::ClampPitch(in), expected);
    const std::vector<int16_t> samples(10);
    VoiceStream v(samples, 1, true, 1);
    v.SetPitch(in);
    EXPECT_EQ(v.pitch(), expected);
  }
}

TEST(VoiceStream, EngineBendsEveryBlockWithoutClicks) {
  // A looping 200 Hz drone, its pitch moved every block as an engine sound is.
  const int rate = 22050;
  // Whole cycles make the loop's end meet its start; otherwise the wrap itself would be a jump and
  // fail the check below.
  const auto drone = Sine(size_t(rate / 10), 200, rate);  // 20 whole cycles
  VoiceStream v(drone, 1, true, 1.0f);
  // The fixed seed repeats the same walk from run to run.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> walk(-0.08f, 0.08f);
  float pitch = 1;
  std::vector<int16_t> heard;
  std::vector<int16_t> block(256);
  for (int b = 0; b < 400; ++b) {
    pitch = std::clamp(pitch + walk(rng), 0.8f, 1.8f);
    v.SetPitch(pitch);
    v.Render(block.data(), block.size());
    heard.insert(heard.end(), block.begin(), block.end());
  }
  // Taken at 1.8, the highest pitch the walk can reach: about 1231 per sample.
  const double steepest = 12000 * 2 * std::numbers::pi * 200 * 1.8 / rate;
  EXPECT_LE(LargestStep(heard), steepest + 2) << "a jump in the waveform is a click";
  // The pitch stays at 0.8 or above, so at least 0.8 of the unpitched drone's crossings must be
  // heard, less 2 for the ends.
  EXPECT_GT(ZeroCrossings(heard), ZeroCrossings(Sine(heard.size(), 200, rate)) * 0.8 - 2);
}

TEST(VoiceStream, HoldsAdvancesByPitchAndFinishes) {
  const auto clip = Sine(500, 10, 1000);
  VoiceStream v(clip, 1, false, 2.0f);
  std::vector<int16_t> out(100, 9);
  v.SetHeld(true);
  v.Render(out.data(), out.size());
  EXPECT_EQ(std::count(out.begin(), out.end(), 0), 100);
  EXPECT_EQ(v.position(), 0.0) << "a held voice stays put";
  v.SetHeld(false);
  v.Render(out.data(), out.size());
  EXPECT_DOUBLE_EQ(v.position(), 200.0) << "100 frames at double speed";
  // A new pitch is not applied at once: the next Render glides to it across its block, and the one
  // after runs at it throughout.
  v.SetPitch(0.5f);
  v.Render(out.data(), out.size());
  // Steps 2, 1.985, ... 0.515: the mean step times 100.
  EXPECT_NEAR(v.position(), 200.0 + 125.75, 1e-9) << "gliding from 2 to 0.5 over the block";
  v.Render(out.data(), out.size());
  // 325.75 plus 100 frames at 0.5.
  EXPECT_NEAR(v.position(), 375.75, 1e-9);
  EXPECT_FALSE(v.finished());
  // The blocks reach 425.75 and 475.75; the third has 24.25 left, which at 0.5 a frame gives 49
  // frames. The position then stops at the clip's length, 500.
  for (int i = 0; i < 3; ++i) v.Render(out.data(), out.size());
  EXPECT_TRUE(v.finished());
  EXPECT_EQ(v.position(), 500.0);
  EXPECT_EQ(std::count(out.begin(), out.end(), 0), 51) << "the last 49 frames, then silence";
  v.Render(out.data(), out.size());
  EXPECT_EQ(std::count(out.begin(), out.end(), 0), 100);
  VoiceStream loop(clip, 1, true, 1.0f);
  // 20 blocks of 100 frames are four laps of the 500-frame clip.
  for (int i = 0; i < 20; ++i) loop.Render(out.data(), out.size());
  EXPECT_FALSE(loop.finished()) << "a loop never finishes";
  EXPECT_LT(loop.position(), 500.0);
}

}  // namespace
}  // namespace rl::test
