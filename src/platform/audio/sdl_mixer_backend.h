// sdl_mixer_backend.h — sound through SDL2_mixer: one mixer channel per playing voice.
//
// Sections:
//   Opening        Open / OpenMixer / InstallOrStaySilent; null when no device opens
//   AudioBackend   Play, Stop, SetVolume, SetPitch, SetPaused, SetMasterVolume
//   Inspection     counters for tests and diagnostics
//
// How a voice plays:
//   - Each clip is converted once to the device's rate and channels and kept as a Mix_Chunk,
//     cached by clip; the entry goes when the clip does (after its last voice ends).
//   - SDL_mixer has no pitch. Every voice gets a channel effect (Mix_RegisterEffect) that
//     overwrites the channel's block with a resampling read of the same samples at the voice's
//     own position and pitch (voice_stream.h). The chunk itself loops on the channel, so the
//     channel plays as long as the effect needs it, at any pitch; a one-shot's channel is
//     halted at the next call into the backend after the effect has read past its end (Play
//     always collects finished voices before it looks for a free channel). Nothing depends on
//     the wall clock, so a stalled audio thread cannot cut a sound short.
//     Why not a cached chunk per quantised pitch: SDL_mixer can only start a chunk at its
//     beginning, so switching chunks mid-loop would restart the engine sound or need a tail
//     chunk per switch, every frame, with a click at each; the effect keeps one continuous read
//     position, any pitch, and a pitch change is one atomic store.
//   - Voices beyond the channel count are dropped (Play returns 0) and logged once.
//   - The listener's pause pauses every channel; voices started while paused wait with them.
// Only one mixer backend can be open at a time (SDL_mixer's state is global).
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

namespace rl {

class VoiceStream;

class SdlMixerBackend : public AudioBackend {
 public:
  struct Options {
    int frequency = 44100;    // frames per second asked of the device (it may choose another)
    int channels = 32;        // voices that can play at once
    int bufferFrames = 1024;  // device block; about 23 ms at 44.1 kHz
  };

  // Opens the default device with the default options; null (and the reason in `why`) when
  // there is none. The game then keeps the null backend and runs silent.
  static std::unique_ptr<AudioBackend> Open(std::string* why);
  static std::unique_ptr<SdlMixerBackend> OpenMixer(const Options& options, std::string* why);
  // Opens the device and makes it the process's backend, or logs why not and leaves the
  // current backend in place. Returns whether sound is on.
  static bool InstallOrStaySilent();

  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  // A voice id, or 0 when nothing plays (no clip, an empty clip, every channel busy).
  uint64_t Play(const std::shared_ptr<AudioClip>& clip, float volume, float pitch, bool loop) override;
  void Stop(uint64_t voice) override;
  void SetVolume(uint64_t voice, float volume) override;  // 0..1
  // Playback speed factor, clamped to [VoiceStream::kMinPitch, VoiceStream::kMaxPitch].
  void SetPitch(uint64_t voice, float pitch) override;
  void SetPaused(bool paused) override;
  void SetMasterVolume(float volume) override;  // 0..1
  const char* name() const override { return "sdl_mixer"; }

  // ---- inspection
  int channelCount() const;
  int deviceRate() const { return deviceRate_; }          // frames per second
  int deviceChannels() const { return deviceChannels_; }  // 2 for stereo
  // Voices still playing (finished ones are collected first, as by every call here).
  int activeVoices();
  bool IsPlaying(uint64_t voice);
  // Ids of the voices still playing, oldest first.
  std::vector<uint64_t> playingVoices();
  // The pitch a voice plays at, after clamping; 0 for no such voice.
  float VoicePitch(uint64_t voice);
  // A voice's volume as its channel has it (0..1, in steps of 1/128); 0 for no such voice.
  float VoiceVolume(uint64_t voice);
  // Plays refused because every channel was busy.
  int droppedVoices() const { return dropped_; }
  // Clips converted and held for playing.
  size_t cachedChunks();

 private:
  struct CachedChunk;
  struct Channel;
  SdlMixerBackend(int rate, int channels);

  static void OnChannelFinished(int channel);
  static void RenderEffect(int channel, void* stream, int bytes, void* voice);

  std::shared_ptr<CachedChunk> ChunkFor(const std::shared_ptr<AudioClip>& clip);
  void CollectFinished();
  void Release(int channel);
  Channel* Find(uint64_t voice);
  int FreeChannel() const;
  int deviceRate_;
  int deviceChannels_;
  std::vector<Channel> channels_;
  std::unique_ptr<std::atomic<bool>[]> finished_;  // set by the mixer when a channel stops
  std::unordered_map<const AudioClip*, std::shared_ptr<CachedChunk>> chunks_;
  std::unordered_map<uint64_t, int> voiceChannel_;
  uint64_t nextVoice_ = 1;
  int dropped_ = 0;
  bool reportedFull_ = false;
  bool paused_ = false;
};

}  // namespace rl
