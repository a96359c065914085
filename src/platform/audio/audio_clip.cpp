#include "platform/audio/audio_clip.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace rl {

namespace {
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(const std::string& name, const std::vector<uint8_t>& b) {
  auto fail = [&](const char* why) -> std::shared_ptr<AudioClip> {
    LogError("sound " + name + ": " + why);
    return nullptr;
  };
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return fail("not a RIFF/WAVE file");
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  int bits = 0;
  bool haveFormat = false;
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    const uint32_t size = U32(&b[pos + 4]);
    const size_t body = pos + 8;
    if (size > b.size() - body) return fail("chunk runs past the end of the file");
    if (std::memcmp(&b[pos], "fmt ", 4) == 0) {
      if (size < 16) return fail("format chunk too short");
      if (U16(&b[body]) != 1) return fail("only PCM sound is supported");
      clip->channels = U16(&b[body + 2]);
      clip->sampleRate = int(U32(&b[body + 4]));
      bits = U16(&b[body + 14]);
      if (clip->channels < 1 || clip->sampleRate < 1 || (bits != 8 && bits != 16))
        return fail("unsupported channel count, rate or sample size");
      haveFormat = true;
    } else if (std::memcmp(&b[pos], "data", 4) == 0) {
      if (!haveFormat) return fail("data before format");
      if (bits == 16) {
        clip->samples.resize(size / 2);
        for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = int16_t(U16(&b[body + 2 * i]));
      } else {
        clip->samples.resize(size);
        for (size_t i = 0; i < size; ++i) clip->samples[i] = int16_t((int(b[body + i]) - 128) << 8);
      }
      return clip;
    }
    pos = body + size + (size & 1);
  }
  return fail("no data chunk");
}

void RegisterAudioClipLoader(Resources& resources) {
  resources.RegisterLoader<AudioClip>([](Resources& r, const std::string& path) -> std::shared_ptr<AudioClip> {
    auto file = r.Resolve(path, {"wav"});
    if (!file) return nullptr;
    std::ifstream in(*file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return AudioClip::FromWavBytes(path, bytes);
  });
}

}  // namespace rl
