// audio_source.cpp — the AudioSource component, the process's backend slot and the listener.
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/engine.h"
#include "platform/engine/field_reader.h"

namespace rl {

namespace {
std::unique_ptr<AudioBackend>& BackendSlot() {
  static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  return backend;
}
bool g_listenerPaused = false;
float g_listenerVolume = 1;
float g_zoneGain = 1;
// Counts backends installed, so voice ids of a replaced backend are never sent to its successor.
uint64_t g_backendGeneration = 1;
}  // namespace

AudioBackend& Audio() { return *BackendSlot(); }
void SetAudioBackend(std::unique_ptr<AudioBackend> backend) {
  ++g_backendGeneration;
  BackendSlot() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  BackendSlot()->SetPaused(g_listenerPaused);
  BackendSlot()->SetMasterVolume(AudioListener::masterVolume());
}

bool AudioListener::paused() { return g_listenerPaused; }
void AudioListener::SetPaused(bool paused) {
  g_listenerPaused = paused;
  Audio().SetPaused(paused);
}
float AudioListener::volume() { return g_listenerVolume; }
void AudioListener::SetVolume(float volume) {
  g_listenerVolume = std::clamp(volume, 0.f, 1.f);
  Audio().SetMasterVolume(masterVolume());
}
float AudioListener::zoneGain() { return g_zoneGain; }
void AudioListener::SetZoneGain(float gain) {
  gain = std::max(gain, 0.f);
  if (gain == g_zoneGain) return;
  g_zoneGain = gain;
  Audio().SetMasterVolume(masterVolume());
}
float AudioListener::masterVolume() { return std::min(g_listenerVolume * g_zoneGain, 1.f); }

void AudioSource::Play() {
  Stop();
  if (!clip) return;
  playing_ = true;
  time_ = 0;
  voice_ = Audio().Play(clip, volume, pitch, loop);
  voiceBackend_ = g_backendGeneration;
}

bool AudioSource::HasVoice() const { return voice_ && voiceBackend_ == g_backendGeneration; }

void AudioSource::Stop() {
  if (HasVoice()) Audio().Stop(voice_);
  voice_ = 0;
  playing_ = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (oneShot) Audio().Play(oneShot, volume * volumeScale, pitch, false);
}

void AudioSource::SetVolume(float v) {
  volume = v;
  if (HasVoice()) Audio().SetVolume(voice_, v);
}

void AudioSource::SetPitch(float p) {
  pitch = p;
  if (HasVoice()) Audio().SetPitch(voice_, p);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  if (!playing_ || AudioListener::paused() || !clip) return;
  time_ += engine().time().unscaledDeltaTime * pitch;
  const float len = clip->length();
  if (time_ >= len) {
    if (loop && len > 0) {
      time_ = std::fmod(time_, len);
    } else {
      // The backend ends a one-shot by itself when its last sample has been mixed; stopping
      // it on this frame's clock could cut the block still to be heard.
      voice_ = 0;
      playing_ = false;
      time_ = len;
    }
  }
}

void AudioSource::Load(const nlohmann::json& d, TemplateContext& ctx) {
  FieldReader r(d, ctx, *gameObject());
  r.Float("volume", volume);
  r.Float("pitch", pitch);
  r.Bool("loop", loop);
  r.Bool("playOnAwake", playOnAwake);
  // A source in a template is there to play its clip: without one it is left out.
  clip = r.Asset<AudioClip>("clip", "clip", Need::Required);
}

}  // namespace rl
