// voice_stream.h — one playing voice as the mixer's audio thread reads it: a position in a clip
// (already in the device's rate and channels) that advances `pitch` frames per output frame.
//
// The game thread sets the pitch and the hold flag; the audio thread renders. Both sides only
// touch atomics, so a pitch change every frame (the engine sound) costs one store and never
// waits for the audio thread. Rendering keeps the read position continuous across pitch
// changes and glides the step over one block, so bends are smooth and click-free.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

namespace rl {

class VoiceStream {
 public:
  static constexpr float kMinPitch = 1.f / 32;
  static constexpr float kMaxPitch = 8;
  // Pitch as the stream plays it: within [kMinPitch, kMaxPitch]; not-a-number plays as 1.
  static float ClampPitch(float pitch);

  // `samples` (interleaved, `channels` per frame) must outlive the stream.
  VoiceStream(std::span<const int16_t> samples, int channels, bool loop, float pitch);

  // Audio thread: fills `frames` frames of `out`. A held stream writes silence and stays put;
  // a finished one-shot writes silence.
  void Render(int16_t* out, size_t frames);

  // Any thread.
  void SetPitch(float pitch) { pitch_.store(ClampPitch(pitch), std::memory_order_relaxed); }
  float pitch() const { return pitch_.load(std::memory_order_relaxed); }
  void SetHeld(bool held) { held_.store(held, std::memory_order_relaxed); }
  bool loop() const { return loop_; }
  int channels() const { return channels_; }
  size_t frames() const { return frames_; }
  // Source frames read so far (wrapped for a loop), as of the last Render.
  double position() const { return published_.load(std::memory_order_relaxed); }
  // A one-shot that has played its last frame.
  bool finished() const { return !loop_ && position() >= double(frames_); }

 private:
  std::span<const int16_t> samples_;
  int channels_;
  size_t frames_;
  bool loop_;
  std::atomic<float> pitch_;
  std::atomic<bool> held_{false};
  std::atomic<double> published_{0};
  // Audio thread only.
  double position_ = 0;
  double step_;  // the step the last block ended on
};

}  // namespace rl
