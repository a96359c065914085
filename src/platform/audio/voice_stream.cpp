// voice_stream.cpp — rendering one voice at its pitch (see voice_stream.h).
#include "platform/audio/voice_stream.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/resampler.h"

namespace rl {

float VoiceStream::ClampPitch(float pitch) {
  // Clamping would let not-a-number through, since its comparisons are all false, and the read
  // position would then be lost.
  if (std::isnan(pitch)) return 1;
  return std::clamp(pitch, kMinPitch, kMaxPitch);
}

VoiceStream::VoiceStream(std::span<const int16_t> samples, int channels, bool loop, float pitch)
    : samples_(samples),
      channels_(std::max(channels, 1)),
      frames_(samples.size() / size_t(std::max(channels, 1))),
      loop_(loop),
      pitch_(ClampPitch(pitch)),
      step_(ClampPitch(pitch)) {}

void VoiceStream::Render(int16_t* out, size_t frames) {
  // A held block leaves position and step untouched, so the voice later starts from where it was.
  if (held_.load(std::memory_order_relaxed)) {
    std::fill(out, out + frames * size_t(channels_), int16_t(0));
    return;
  }
  const double target = pitch_.load(std::memory_order_relaxed);
  ReadResampled(samples_, channels_, loop_, position_, step_, target, out, frames);
  // The next glide starts where this one ended, so a new pitch is reached over one block.
  step_ = target;
  published_.store(position_, std::memory_order_relaxed);
}

}  // namespace rl
