// audio_clip.h — a sound loaded by resource path ("Audios/Go") from a PCM WAV file.
// The samples are kept as 16-bit PCM; the backend decides how to play them. A clip does not
// change once loaded (backends convert it once and keep the result while it lives).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rl {

class Resources;

struct AudioClip {
  std::string name;
  int sampleRate = 22050;  // samples per second
  int channels = 1;
  std::vector<int16_t> samples;  // interleaved

  // Length in seconds.
  float length() const {
    return sampleRate > 0 && channels > 0 ? float(samples.size()) / float(sampleRate * channels) : 0.f;
  }

  // Parses a RIFF/WAVE file of 8- or 16-bit PCM (plain or in the extensible format), any
  // channel count; null and an error line naming `file` (or `name` when no file is given) and
  // what was wrong, if it is not one or holds no samples. A trailing partial frame is dropped.
  static std::shared_ptr<AudioClip> FromWavBytes(const std::string& name, const std::vector<uint8_t>& bytes,
                                                 const std::string& file = {});
};

// Lets Resources load AudioClip from content/<path>.wav.
void RegisterAudioClipLoader(Resources& resources);

}  // namespace rl
