// audio_backend.h — where sound goes: a device (SDL2_mixer, in the window build) or nowhere.
// Sources report what they play; the null backend only keeps count, so headless runs are silent
// and deterministic.
#pragma once
#include <cstdint>
#include <memory>

namespace rl {

struct AudioClip;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // A voice is one playing clip. Play returns its id, or 0 when nothing could play (no clip,
  // no free channel); ids are never reused. Calls with an id that has finished, was stopped or
  // is 0 do nothing. Volume is 0..1; pitch is a playback speed factor (2 = an octave up).
  virtual uint64_t Play(const std::shared_ptr<AudioClip>& clip, float volume, float pitch, bool loop) = 0;
  virtual void Stop(uint64_t voice) = 0;
  virtual void SetVolume(uint64_t voice, float volume) = 0;
  virtual void SetPitch(uint64_t voice, float pitch) = 0;
  virtual void SetPaused(bool paused) = 0;         // the listener's pause
  virtual void SetMasterVolume(float volume) = 0;  // 0..1
  virtual const char* name() const = 0;
};

class NullAudioBackend : public AudioBackend {
 public:
  uint64_t Play(const std::shared_ptr<AudioClip>&, float, float, bool) override {
    ++plays_;
    return nextVoice_++;
  }
  void Stop(uint64_t) override {}
  void SetVolume(uint64_t, float) override {}
  void SetPitch(uint64_t, float) override {}
  void SetPaused(bool) override {}
  void SetMasterVolume(float) override {}
  const char* name() const override { return "null"; }
  int plays() const { return plays_; }

 private:
  uint64_t nextVoice_ = 1;
  int plays_ = 0;
};

// The process's backend; a null backend until a device is opened (sdl_mixer_backend.h).
// Replacing it forgets the old backend's voices: sources playing on it go quiet and play on
// the new one from their next Play. Null installs a null backend.
AudioBackend& Audio();
void SetAudioBackend(std::unique_ptr<AudioBackend> backend);

}  // namespace rl
