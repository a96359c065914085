// wav_builder.h — builds RIFF/WAVE byte images for the audio tests, well-formed or broken on
// purpose, and a sine clip for playback tests.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace rl::test {

inline void PutU16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
inline void PutU32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
inline void PutId(std::vector<uint8_t>& b, const char* id) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(id[i]));
}

struct WavLayout {
  uint16_t format = 1;     // 1 PCM, 3 float, 0xFFFE extensible
  uint16_t subFormat = 1;  // inside an extensible format chunk
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  std::vector<uint8_t> data;  // raw sample bytes
  bool formatChunk = true;
  bool dataFirst = false;          // data chunk before the format chunk
  std::string extraChunk;          // an odd-sized chunk of this id before the data
  uint32_t declaredDataExtra = 0;  // claims this many more data bytes than there are
};

inline std::vector<uint8_t> BuildWav(const WavLayout& s) {
  std::vector<uint8_t> fmt;
  PutU16(fmt, s.format);
  PutU16(fmt, s.channels);
  PutU32(fmt, s.rate);
  PutU32(fmt, s.rate * s.channels * s.bits / 8);
  PutU16(fmt, uint16_t(s.channels * s.bits / 8));
  PutU16(fmt, s.bits);
  if (s.format == 0xFFFE) {
    PutU16(fmt, 22);  // extension size
    PutU16(fmt, s.bits);
    PutU32(fmt, 0);  // channel mask
    PutU16(fmt, s.subFormat);
    static const uint8_t guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                         0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    fmt.insert(fmt.end(), guidTail, guidTail + 14);
  }
  std::vector<uint8_t> body;
  PutId(body, "WAVE");
  auto chunk = [&](const char* id, const std::vector<uint8_t>& bytes, uint32_t extra = 0) {
    PutId(body, id);
    PutU32(body, uint32_t(bytes.size()) + extra);
    body.insert(body.end(), bytes.begin(), bytes.end());
    if (bytes.size() & 1 && !extra) body.push_back(0);
  };
  auto dataChunk = [&] { chunk("data", s.data, s.declaredDataExtra); };
  if (s.dataFirst) dataChunk();
  if (s.formatChunk) chunk("fmt ", fmt);
  if (!s.extraChunk.empty()) chunk(s.extraChunk.c_str(), {'a', 'b', 'c'});
  if (!s.dataFirst) dataChunk();
  std::vector<uint8_t> out;
  PutId(out, "RIFF");
  PutU32(out, uint32_t(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

inline std::vector<uint8_t> Samples16(const std::vector<int16_t>& v) {
  std::vector<uint8_t> b;
  for (int16_t s : v) PutU16(b, uint16_t(s));
  return b;
}

// A clip of `seconds` of a sine at `hz`, 16-bit mono.
inline std::shared_ptr<AudioClip> SineClip(float seconds, float hz = 440, int rate = 22050, std::string name = "sine") {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = rate;
  clip->channels = 1;
  clip->samples.resize(size_t(seconds * float(rate)));
  for (size_t i = 0; i < clip->samples.size(); ++i)
    clip->samples[i] = int16_t(std::lround(12000 * std::sin(2 * std::numbers::pi * hz * double(i) / rate)));
  return clip;
}

}  // namespace rl::test
