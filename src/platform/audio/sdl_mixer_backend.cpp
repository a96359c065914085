// sdl_mixer_backend.cpp — voices on SDL_mixer channels, pitched by a per-channel effect.
//
// Sections: state per clip and per channel; opening and closing; playing; the mixer's
// callbacks (audio thread); bookkeeping.
//
// Threads: everything here runs on the game thread except OnChannelFinished (called by the
// mixer, usually on the audio thread, with its lock held) and RenderEffect (audio thread).
// Those two only touch atomics and the VoiceStream they are given. A channel's stream and
// chunk are released on the game thread only after the mixer reported the channel finished
// (or it was halted here), when the mixer no longer reads them.
#include "platform/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/resampler.h"
#include "platform/audio/voice_stream.h"
#include "platform/engine/log.h"

namespace rl {

// ---- state per clip and per channel

struct SdlMixerBackend::CachedChunk {
  std::weak_ptr<AudioClip> clip;
  std::vector<int16_t> samples;  // the clip at the device's rate and channels
  Mix_Chunk* chunk = nullptr;    // over `samples`; null when the clip has nothing to play
  CachedChunk() = default;
  CachedChunk(const CachedChunk&) = delete;
  CachedChunk& operator=(const CachedChunk&) = delete;
  ~CachedChunk() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

struct SdlMixerBackend::Channel {
  uint64_t voice = 0;  // 0 while free
  std::shared_ptr<CachedChunk> chunk;
  std::unique_ptr<VoiceStream> stream;
};

namespace {
std::atomic<SdlMixerBackend*> g_open{nullptr};

int MixVolume(float volume) {
  if (!(volume > 0)) return 0;  // also not-a-number
  return int(std::lround(std::min(volume, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

// ---- opening and closing

std::unique_ptr<AudioBackend> SdlMixerBackend::Open(std::string* why) { return OpenMixer(Options{}, why); }

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::OpenMixer(const Options& options, std::string* why) {
  auto fail = [&](std::string reason) -> std::unique_ptr<SdlMixerBackend> {
    if (why) *why = std::move(reason);
    return nullptr;
  };
  if (g_open.load()) return fail("an SDL_mixer backend is already open");
  if (options.frequency < 1 || options.channels < 1 || options.bufferFrames < 1)
    return fail("frequency, channels and buffer frames must be positive");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("SDL audio did not start: ") + SDL_GetError());
  // Fixed 16-bit stereo, so the pitch effect always sees the same sample layout; the device
  // may pick its own rate (clips are converted to it), which saves SDL a second resampling.
  if (Mix_OpenAudioDevice(options.frequency, AUDIO_S16SYS, 2, options.bufferFrames, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
    std::string error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail("no sound device opened: " + error);
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS || channels < 1 || rate < 1) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail("the sound device did not take 16-bit samples");
  }
  const int allocated = Mix_AllocateChannels(options.channels);
  std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend(rate, channels));
  backend->channels_.resize(size_t(std::max(allocated, 0)));
  backend->finished_ = std::make_unique<std::atomic<bool>[]>(backend->channels_.size());
  g_open.store(backend.get());
  Mix_ChannelFinished(&OnChannelFinished);
  const char* driver = SDL_GetCurrentAudioDriver();
  LogInfo("sound: SDL_mixer on " + std::string(driver ? driver : "?") + " at " + std::to_string(rate) + " Hz, " +
          std::to_string(channels) + " channels, " + std::to_string(allocated) + " voices");
  return backend;
}

bool SdlMixerBackend::InstallOrStaySilent() {
  if (&Audio() == g_open.load()) return true;
  std::string why;
  auto backend = Open(&why);
  if (!backend) {
    LogWarning("sound: " + why + "; the game plays silently");
    return false;
  }
  SetAudioBackend(std::move(backend));
  return true;
}

SdlMixerBackend::SdlMixerBackend(int rate, int channels) : deviceRate_(rate), deviceChannels_(channels) {}

SdlMixerBackend::~SdlMixerBackend() {
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);  // also drops every channel's effect
  voiceChannel_.clear();
  channels_.clear();
  chunks_.clear();  // frees the chunks while the mixer is still open
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open.store(nullptr);
}

// ---- playing

uint64_t SdlMixerBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, float pitch, bool loop) {
  CollectFinished();
  if (!clip) return 0;
  std::shared_ptr<CachedChunk> chunk = ChunkFor(clip);
  if (!chunk->chunk) return 0;
  const int ch = FreeChannel();
  if (ch < 0) {
    ++dropped_;
    if (!reportedFull_) {
      reportedFull_ = true;
      LogWarning("sound: all " + std::to_string(channels_.size()) + " channels are busy; " + clip->name +
                 " and further sounds are dropped while they are");
    }
    return 0;
  }
  auto stream = std::make_unique<VoiceStream>(chunk->samples, deviceChannels_, loop, pitch);
  // Held until the channel is paused with the rest, so a sound started during the pause
  // does not slip out a block early.
  stream->SetHeld(paused_);
  Mix_Volume(ch, MixVolume(volume));
  if (!Mix_RegisterEffect(ch, &RenderEffect, nullptr, stream.get())) {
    LogError("sound " + clip->name + ": no pitch effect on channel " + std::to_string(ch) + ": " + Mix_GetError());
    return 0;
  }
  // The chunk loops on the channel for every voice: the effect decides what is heard, and a
  // one-shot's channel is halted here once the effect has read past its end.
  if (Mix_PlayChannel(ch, chunk->chunk, -1) != ch) {
    LogError("sound " + clip->name + ": did not start: " + Mix_GetError());
    Mix_UnregisterAllEffects(ch);
    return 0;
  }
  if (paused_) Mix_Pause(ch);
  stream->SetHeld(false);

  Channel& c = channels_[size_t(ch)];
  c.voice = nextVoice_++;
  c.chunk = std::move(chunk);
  c.stream = std::move(stream);
  voiceChannel_[c.voice] = ch;
  return c.voice;
}

void SdlMixerBackend::Stop(uint64_t voice) {
  CollectFinished();
  auto it = voiceChannel_.find(voice);
  if (it == voiceChannel_.end()) return;
  const int ch = it->second;
  Mix_HaltChannel(ch);
  Release(ch);
}

void SdlMixerBackend::SetVolume(uint64_t voice, float volume) {
  if (Find(voice)) Mix_Volume(voiceChannel_[voice], MixVolume(volume));
}

void SdlMixerBackend::SetPitch(uint64_t voice, float pitch) {
  if (Channel* c = Find(voice)) c->stream->SetPitch(pitch);
}

void SdlMixerBackend::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    // SDL_mixer marks a paused channel with the tick count, and a mark of 0 reads as "not
    // paused": in SDL's first millisecond a pause would not take. Wait that millisecond out.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

void SdlMixerBackend::SetMasterVolume(float volume) { Mix_MasterVolume(MixVolume(volume)); }

// ---- the mixer's callbacks

void SdlMixerBackend::OnChannelFinished(int channel) {
  SdlMixerBackend* self = g_open.load();
  if (self && channel >= 0 && size_t(channel) < self->channels_.size()) self->finished_[size_t(channel)].store(true);
}

void SdlMixerBackend::RenderEffect(int channel, void* stream, int bytes, void* voice) {
  auto* v = static_cast<VoiceStream*>(voice);
  const size_t frameBytes = sizeof(int16_t) * size_t(v->channels());
  const size_t frames = size_t(std::max(bytes, 0)) / frameBytes;
  v->Render(static_cast<int16_t*>(stream), frames);
  if (frames * frameBytes < size_t(std::max(bytes, 0)))
    SDL_memset(static_cast<uint8_t*>(stream) + frames * frameBytes, 0, size_t(bytes) - frames * frameBytes);
}

// ---- bookkeeping

std::shared_ptr<SdlMixerBackend::CachedChunk> SdlMixerBackend::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
  // Clips nothing holds any more leave the cache; their samples go with their last voice.
  std::erase_if(chunks_, [](const auto& entry) { return entry.second->clip.expired(); });
  if (auto it = chunks_.find(clip.get()); it != chunks_.end() && it->second->clip.lock() == clip) return it->second;
  auto entry = std::make_shared<CachedChunk>();
  entry->clip = clip;
  if (clip->samples.empty() || clip->channels < 1 || clip->sampleRate < 1) {
    LogWarning("sound " + clip->name + ": has no samples to play");
  } else {
    entry->samples = ConvertPcm(clip->samples, clip->channels, clip->sampleRate, deviceChannels_, deviceRate_);
    if (!entry->samples.empty())
      entry->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(entry->samples.data()),
                                       Uint32(entry->samples.size() * sizeof(int16_t)));
    if (!entry->chunk) LogError("sound " + clip->name + ": could not be prepared: " + Mix_GetError());
  }
  chunks_[clip.get()] = entry;
  return entry;
}

void SdlMixerBackend::CollectFinished() {
  for (size_t ch = 0; ch < channels_.size(); ++ch) {
    Channel& c = channels_[ch];
    if (finished_[ch].exchange(false) && c.voice) {
      Release(int(ch));  // the mixer stopped it
    } else if (c.voice && c.stream->finished()) {
      // Everything up to the clip's end has been mixed; the rest would be silence.
      Mix_HaltChannel(int(ch));
      Release(int(ch));
    }
  }
}

void SdlMixerBackend::Release(int channel) {
  Channel& c = channels_[size_t(channel)];
  voiceChannel_.erase(c.voice);
  c = Channel{};
  finished_[size_t(channel)].store(false);
}

SdlMixerBackend::Channel* SdlMixerBackend::Find(uint64_t voice) {
  CollectFinished();
  auto it = voiceChannel_.find(voice);
  return it == voiceChannel_.end() ? nullptr : &channels_[size_t(it->second)];
}

int SdlMixerBackend::FreeChannel() const {
  for (size_t ch = 0; ch < channels_.size(); ++ch)
    if (!channels_[ch].voice) return int(ch);
  return -1;
}

int SdlMixerBackend::channelCount() const { return int(channels_.size()); }

int SdlMixerBackend::activeVoices() {
  CollectFinished();
  return int(voiceChannel_.size());
}

bool SdlMixerBackend::IsPlaying(uint64_t voice) { return Find(voice) != nullptr; }

float SdlMixerBackend::VoicePitch(uint64_t voice) {
  const Channel* c = Find(voice);
  return c ? c->stream->pitch() : 0.f;
}

std::vector<uint64_t> SdlMixerBackend::playingVoices() {
  CollectFinished();
  std::vector<uint64_t> ids;
  for (const auto& [voice, channel] : voiceChannel_) ids.push_back(voice);
  std::sort(ids.begin(), ids.end());
  return ids;
}

float SdlMixerBackend::VoiceVolume(uint64_t voice) {
  if (!Find(voice)) return 0.f;
  return float(Mix_Volume(voiceChannel_[voice], -1)) / MIX_MAX_VOLUME;
}

size_t SdlMixerBackend::cachedChunks() {
  std::erase_if(chunks_, [](const auto& entry) { return entry.second->clip.expired(); });
  return chunks_.size();
}

}  // namespace rl
