// audio_source.h — a component that plays a clip: volume, pitch, loop, play on enable.
// Playback time advances with real time x pitch, as the sound device plays it (the time scale
// does not slow sound down); the listener's pause holds it. Volume and pitch changes reach
// the playing voice at once, so an engine sound may set its pitch every frame.
//
// Template fields: {"type": "AudioSource", "clip": "Audios/Tires/Skid" (required), "volume": 1,
//   "pitch": 1, "loop": false, "playOnAwake": false}
#pragma once
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace rl {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed factor
  bool loop = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
  bool isPlaying() const { return playing_; }
  // Seconds into the clip.
  float time() const { return time_; }
  void SetVolume(float v);
  void SetPitch(float p);

  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The voice only counts on the backend that started it (see SetAudioBackend).
  bool HasVoice() const;

  bool playing_ = false;
  float time_ = 0;
  uint64_t voice_ = 0;
  uint64_t voiceBackend_ = 0;  // which backend, by the count of backends installed
};

}  // namespace rl
