// Reading WAV files into clips: the PCM layouts the game uses are read sample for sample;
// anything else is refused with a log line naming the file and the problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/audio/audio_clip.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "wav_builder.h"

namespace rl::test {
namespace {

// Each layout goes through BuildWav and FromWavBytes, then is compared with literal samples, so a
// mistake shared by builder and reader would still show. The log must stay empty: a readable file
// gives no warning.
TEST(WavParsing, ReadsPcmLayouts) {
  struct Case {
    const char* what;
    WavLayout layout;
    int channels, rate;
    std::vector<int16_t> samples;
  };
  WavLayout mono16;
  mono16.data = Samples16({0, 1000, -1000, 32767, -32768});
  WavLayout mono8;
  mono8.bits = 8;
  mono8.rate = 11025;
  // Eight-bit samples are unsigned with silence at 128, and the clip holds (byte - 128) * 256: 255
  // becomes 32512, 0 becomes -32768 and 192 becomes 16384.
  mono8.data = {128, 255, 0, 192};
  WavLayout stereo16;
  stereo16.channels = 2;
  stereo16.rate = 44100;
  stereo16.data = Samples16({100, -100, 200, -200, 300, -300});
  // Only the outer format tag changes. BuildWav then appends the extension, whose subFormat is
  // still 1, so the reader has to look there to learn that this is PCM.
  WavLayout extensible = mono16;
  extensible.format = 0xFFFE;
  WavLayout oddChunkFirst = mono16;
  // The chunk's size field says 3 but it takes up 4 bytes. A reader that advanced by the stated
  // size alone would look for the next chunk id one byte early and miss "data".
  oddChunkFirst.extraChunk = "LIST";  // three bytes and a pad byte, skipped
  WavLayout partialFrame = stereo16;
  // Five 16-bit samples are 10 bytes and a stereo frame is 4, so 8 bytes are kept and the sample 5
  // is dropped.
  partialFrame.data = Samples16({1, 2, 3, 4, 5});  // two frames and half of a third

  const std::vector<Case> cases = {
      {"16-bit mono", mono16, 1, 22050, {0, 1000, -1000, 32767, -32768}},
      {"8-bit mono, unsigned around 128", mono8, 1, 11025, {0, 127 << 8, -128 << 8, 64 << 8}},
      {"16-bit stereo, interleaved", stereo16, 2, 44100, {100, -100, 200, -200, 300, -300}},
      {"extensible format holding PCM", extensible, 1, 22050, {0, 1000, -1000, 32767, -32768}},
      {"odd-sized chunk before the data", oddChunkFirst, 1, 22050, {0, 1000, -1000, 32767, -32768}},
      {"trailing partial frame dropped", partialFrame, 2, 44100, {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedLogCapture log;
    auto clip = AudioClip::FromWavBytes("Audios/Test", BuildWav(c.layout));
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(clip->name, "Audios/Test");
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_EQ(clip->sampleRate, c.rate);
    EXPECT_EQ(clip->samples, c.samples);
    // Samples are counted across channels, so the divisor includes them: the six stereo samples
    // are three frames, 3 / 44100 s.
    EXPECT_FLOAT_EQ(clip->length(), float(c.samples.size()) / float(c.channels * c.rate));
  }
}

TEST(WavParsing, RefusesWhatItCannotPlayAndSaysWhy) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  WavLayout good;
  good.data = Samples16({1, 2, 3, 4});
  // Works on a copy of the good layout, so each case has just its own defect.
  auto with = [&](auto change) {
    WavLayout s = good;
    change(s);
    return BuildWav(s);
  };
  auto truncated = BuildWav(good);
  // The data chunk comes last and still declares 8 bytes, of which 5 are left.
  truncated.resize(truncated.size() - 3);  // the file was cut short in its data

  const std::vector<Case> cases = {
      {"not a WAV at all", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, "not a RIFF/WAVE file"},
      {"too short for a header", {'R', 'I', 'F', 'F'}, "not a RIFF/WAVE file"},
      {"cut short", truncated, "'data' chunk runs past the end of the file"},
      {"data size beyond the file", with([](WavLayout& s) { s.declaredDataExtra = 1000; }), "runs past the end"},
      {"floating-point samples", with([](WavLayout& s) {
         s.format = 3;
         s.bits = 32;
       }),
       "only PCM sound is supported (format 3)"},
      {"extensible holding floats", with([](WavLayout& s) {
         s.format = 0xFFFE;
         // Bits and data stay valid for PCM; the sub-format alone has to cause the refusal.
         s.subFormat = 3;
       }),
       "only PCM"},
      {"24-bit samples", with([](WavLayout& s) {
         s.bits = 24;
         // Six bytes are two whole 24-bit mono frames, leaving the sample width as the only
         // problem.
         s.data.resize(6);
       }),
       "24 bits"},
      {"no channels", with([](WavLayout& s) { s.channels = 0; }), "0 channels"},
      {"no format chunk", with([](WavLayout& s) { s.formatChunk = false; }), "data before format"},
      {"data before format", with([](WavLayout& s) { s.dataFirst = true; }), "data before format"},
      {"no samples", with([](WavLayout& s) { s.data.clear(); }), "no samples"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedLogCapture log;
    EXPECT_EQ(AudioClip::FromWavBytes("Audios/Broken", c.bytes, "/content/Audios/Broken.wav"), nullptr);
    // Exactly one line per refusal; this is an assertion because the checks below index the first
    // line.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("/content/Audios/Broken.wav"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
  }
}

TEST(WavParsing, LoaderNamesTheFileItCouldNotRead) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's directory.
  const fs::path root = fs::temp_directory_path() / ("redline_wav_" + std::to_string(::getpid()));
  fs::create_directories(root / "Audios");
  WavLayout good;
  good.data = Samples16({5, 6, 7});
  auto bytes = BuildWav(good);
  // The stream is a temporary, so the file is flushed and closed by the end of the statement,
  // before anything loads it.
  std::ofstream(root / "Audios/Good.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  std::ofstream(root / "Audios/Bad.wav", std::ios::binary) << "this is not a sound";

  Resources resources(root);
  RegisterAudioClipLoader(resources);
  auto clip = resources.Load<AudioClip>("Audios/Good");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "Audios/Good");
  EXPECT_EQ(clip->samples, (std::vector<int16_t>{5, 6, 7}));
  {
    ScopedLogCapture log;
    EXPECT_EQ(resources.Load<AudioClip>("Audios/Bad"), nullptr);
    EXPECT_TRUE(log.Contains((root / "Audios/Bad.wav").string())) << (log.lines().empty() ? "" : log.lines()[0]);
  }
  {
    ScopedLogCapture log;
    EXPECT_EQ(resources.Load<AudioClip>("Audios/Missing"), nullptr);
    EXPECT_TRUE(log.lines().empty()) << "a missing sound is a normal condition";
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace rl::test
