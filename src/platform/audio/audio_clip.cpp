// audio_clip.cpp — reading PCM WAV files into clips, and the clip loader for Resources.
#include "platform/audio/audio_clip.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace rl {

namespace {
// Little-endian read of four bytes: 44 AC 00 00 gives 0xAC44, or 44100. The top byte is widened to
// unsigned first, since shifting a value of 128 or more by 24 would not fit an int.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

// A chunk's four-letter id, printable whatever the bytes are.
std::string ChunkId(const uint8_t* p) {
  std::string id(reinterpret_cast<const char*>(p), 4);
  for (char& c : id)
    if (c < 32 || c > 126) c = '?';
  return id;
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(const std::string& name, const std::vector<uint8_t>& b,
                                                   const std::string& file) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
    LogError("sound " + (file.empty() ? name : file) + ": " + why);
    return nullptr;
  };
  // The length test comes first so that the comparisons never read past a short buffer. The size
  // field in bytes 4 to 7 is not checked.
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
    // The loop condition guarantees body <= b.size(), so the subtraction cannot wrap, whereas body
    // + size could where size_t is 32 bits.
    if (size > b.size() - body)
      return fail("the '" + ChunkId(&b[pos]) + "' chunk runs past the end of the file (truncated?)");
    if (std::memcmp(&b[pos], "fmt ", 4) == 0) {
      // The fields read below end at byte 16 of the chunk.
      if (size < 16) return fail("format chunk too short");
      uint16_t format = U16(&b[body]);
      // The extensible format names its real format in the first two bytes of a sub-format id.
      if (format == kFormatExtensible && size >= 40) format = U16(&b[body + 24]);
      if (format != kFormatPcm) return fail("only PCM sound is supported (format " + std::to_string(format) + ")");
      clip->channels = U16(&b[body + 2]);
      clip->sampleRate = int(U32(&b[body + 4]));
      bits = U16(&b[body + 14]);
      // Rejecting zero channels and other sample sizes here also keeps bytesPerFrame from being
      // zero in the data branch. A rate too large for int turns negative and is refused too.
      if (clip->channels < 1 || clip->sampleRate < 1 || (bits != 8 && bits != 16))
        return fail("unsupported channel count, rate or sample size (" + std::to_string(clip->channels) +
                    " channels, " + std::to_string(clip->sampleRate) + " Hz, " + std::to_string(bits) + " bits)");
      haveFormat = true;
    } else if (std::memcmp(&b[pos], "data", 4) == 0) {
      if (!haveFormat) return fail("data before format");
      const size_t bytesPerFrame = size_t(bits / 8) * size_t(clip->channels);
      // Integer division drops a partial frame: 10 bytes of 16-bit stereo, at 4 bytes a frame,
      // give 2 frames and 4 samples.
      const size_t frames = size / bytesPerFrame;
      if (frames == 0) return fail("no samples");
      clip->samples.resize(frames * size_t(clip->channels));
      if (bits == 16) {
        // The cast restores the sign, so 0xFFFF becomes -1.
        for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = int16_t(U16(&b[body + 2 * i]));
      } else {
        // 8-bit WAV samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = int16_t((int(b[body + i]) - 128) << 8);
      }
      return clip;
    }
    // RIFF chunks start on even offsets, so an odd size is followed by a pad byte: a 5-byte body
    // advances by 6. Without this, the next header would be read one byte early.
    pos = body + size + (size & 1);
  }
  return fail("no data chunk");
}

void RegisterAudioClipLoader(Resources& resources) {
  resources.RegisterLoader<AudioClip>([](Resources& r, const std::string& path) -> std::shared_ptr<AudioClip> {
    auto file = r.Resolve(path, {"wav"});
    if (!file) return nullptr;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
      LogError("sound " + file->string() + ": cannot be read");
      return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The resource path becomes the clip's name, while the resolved file name serves only the
    // error lines.
    return AudioClip::FromWavBytes(path, bytes, file->string());
  });
}

}  // namespace rl
