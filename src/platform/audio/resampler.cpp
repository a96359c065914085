// resampler.cpp — linear-interpolation reads of 16-bit PCM (see resampler.h).
#include "platform/audio/resampler.h"

#include <algorithm>
#include <cmath>

namespace rl {

size_t ResampledFrames(size_t frames, double step) {
  // Written as a negated test so that a not-a-number step also gives 0. The division rounds up to
  // count every output position that starts inside the clip: 5 frames at step 2 give 3, read at 0,
  // 2 and 4.
  if (frames == 0 || !(step > 0)) return 0;
  return size_t(std::ceil(double(frames) / step));
}

size_t ReadResampled(std::span<const int16_t> in, int channels, bool loop, double& position, double stepFrom,
                     double stepTo, int16_t* out, size_t outFrames) {
  // Rounds down, so samples of an incomplete last frame are never read.
  const size_t frames = channels > 0 ? in.size() / size_t(channels) : 0;
  const size_t ch = size_t(std::max(channels, 0));
  if (frames == 0) {
    std::fill(out, out + outFrames * ch, int16_t(0));
    return 0;
  }
  const double length = double(frames);
  double pos = position;
  if (loop) {
    // fmod keeps the sign of its first argument, so a negative position needs one length added: -1
    // in a 4-frame clip becomes 3.
    pos = std::fmod(pos, length);
    if (pos < 0) pos += length;
  }
  // Divided by the frame count, so stepTo itself is left for the next block to start on: 1 to 2
  // over 4 frames uses 1, 1.25, 1.5 and 1.75.
  const double glide = outFrames > 1 ? (stepTo - stepFrom) / double(outFrames) : 0;
  double step = stepFrom;
  size_t written = 0;
  for (; written < outFrames; ++written) {
    if (pos >= length) break;  // only a non-looping read gets here
    const size_t i = size_t(pos);
    // A one-shot's last frame is its own neighbour, so a read past it holds that value and stays
    // within the buffer.
    const size_t j = i + 1 < frames ? i + 1 : (loop ? 0 : frames - 1);
    const float f = float(pos - double(i));
    const int16_t* a = &in[i * ch];
    const int16_t* b = &in[j * ch];
    int16_t* o = out + written * ch;
    for (size_t c = 0; c < ch; ++c) {
      const float s = float(a[c]) + float(b[c] - a[c]) * f;  // between a and b: stays in range
      o[c] = int16_t(std::lrintf(s));
    }
    pos += step;
    step += glide;
    // Takes off as many whole lengths as needed, since one step can exceed a short clip: 9.5 in 4
    // frames becomes 1.5.
    if (loop && pos >= length) pos -= length * std::floor(pos / length);
  }
  std::fill(out + written * ch, out + outFrames * ch, int16_t(0));
  // The last step may overshoot the end; the excess is cut off for a one-shot.
  position = loop ? pos : std::min(pos, length);
  return written;
}

std::vector<int16_t> Resample(std::span<const int16_t> in, int channels, double step) {
  if (channels < 1) return {};
  const size_t outFrames = ResampledFrames(in.size() / size_t(channels), step);
  std::vector<int16_t> out(outFrames * size_t(channels));
  double position = 0;
  ReadResampled(in, channels, /*loop=*/false, position, step, step, out.data(), outFrames);
  return out;
}

std::vector<int16_t> ConvertPcm(std::span<const int16_t> in, int inChannels, int inRate, int outChannels, int outRate) {
  if (inChannels < 1 || outChannels < 1 || inRate < 1 || outRate < 1) return {};
  const size_t frames = in.size() / size_t(inChannels);
  std::vector<int16_t> remixed;
  if (inChannels == outChannels) {
    remixed.assign(in.begin(), in.begin() + std::ptrdiff_t(frames * size_t(inChannels)));
  } else {
    remixed.resize(frames * size_t(outChannels));
    for (size_t f = 0; f < frames; ++f) {
      const int16_t* src = &in[f * size_t(inChannels)];
      int16_t* dst = &remixed[f * size_t(outChannels)];
      if (outChannels == 1) {
        // Summed as int, because two loud 16-bit samples already overflow int16_t.
        int sum = 0;
        for (int c = 0; c < inChannels; ++c) sum += src[c];
        dst[0] = int16_t(sum / inChannels);
      } else {
        // Extra outputs repeat the inputs in turn: stereo to four channels gives 0, 1, 0, 1.
        for (int c = 0; c < outChannels; ++c) dst[c] = inChannels == 1 ? src[0] : src[c % inChannels];
      }
    }
  }
  if (inRate == outRate) return remixed;
  // A step below 1 lengthens the clip: 22050 to 44100 is 0.5, so 100 frames become 200.
  return Resample(remixed, outChannels, double(inRate) / double(outRate));
}

}  // namespace rl
