// resampler.h — reading 16-bit PCM at a fractional speed: rate conversion and pitch.
//
// Sections:
//   ResampledFrames   how long a whole-buffer resample comes out
//   ReadResampled     the streaming read a playing voice does (looping or not, gliding step)
//   Resample          a whole buffer at one step
//   ConvertPcm        a clip's rate and channel count to the device's
//
// A "step" is how many source frames one output frame advances: 1 plays as recorded, 2 plays an
// octave up in half the time, 0.5 an octave down in twice the time. Reads interpolate linearly
// between neighbouring frames; a looping read takes the frame after the last from the start, so
// a clip made to loop joins without a click at any step.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace rl {

// Output frames of a whole-buffer resample of `frames` source frames at `step` (> 0).
size_t ResampledFrames(size_t frames, double step);

// Writes `outFrames` interleaved frames of `channels` samples to `out`, reading `in` from
// `position` (source frames, may be fractional) onwards. The step glides linearly from
// `stepFrom` to `stepTo` across the block, so a pitch change is a smooth bend, not a jump.
// A looping read wraps `position` around the clip. A non-looping one writes silence once it
// has passed the last frame and leaves `position` at the clip's length.
// Returns the number of frames written from the clip (outFrames unless the end was reached).
size_t ReadResampled(std::span<const int16_t> in, int channels, bool loop, double& position, double stepFrom,
                     double stepTo, int16_t* out, size_t outFrames);

// The whole of `in` read at a constant `step`: ResampledFrames(frames, step) frames.
std::vector<int16_t> Resample(std::span<const int16_t> in, int channels, double step);

// `in` (inChannels at inRate frames per second) as outChannels at outRate. Mono goes to every
// output channel; more channels than the output has are averaged down to mono output, or
// dropped beyond the output's count.
std::vector<int16_t> ConvertPcm(std::span<const int16_t> in, int inChannels, int inRate, int outChannels, int outRate);

}  // namespace rl
