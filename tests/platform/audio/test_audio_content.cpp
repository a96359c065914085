// The game's own sound clips under content/Audios/: each one the game plays is there, every file
// loads as 16-bit mono 22050 Hz, is small, audible, of a plausible length, and loops join
// without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/audio/audio_clip.h"
#include "platform/engine/resources.h"

namespace fs = std::filesystem;

namespace rl::test {
namespace {

enum class Kind { OneShot, Loop };

struct Expected {
  const char* path;
  Kind kind;
};

const std::vector<Expected>& GameSounds() {
  static const std::vector<Expected> sounds = {
      {"Audios/GeneralClick", Kind::OneShot},
      {"Audios/Three", Kind::OneShot},
      {"Audios/Two", Kind::OneShot},
      {"Audios/One", Kind::OneShot},
      {"Audios/Go", Kind::OneShot},
      {"Audios/SpeedCaptured", Kind::OneShot},
      {"Audios/GravityDown", Kind::OneShot},
      {"Audios/GravityLoopUp", Kind::Loop},
      {"Audios/Engine/EngineLoop", Kind::Loop},
      {"Audios/Tires/Skid", Kind::Loop},
      {"Audios/Pickups/Cash", Kind::OneShot},
      {"Audios/Pickups/Diamond", Kind::OneShot},
      {"Audios/Crash/Impact0", Kind::OneShot},
      {"Audios/Crash/Impact1", Kind::OneShot},
      {"Audios/Nitro/Boost", Kind::OneShot},
  };
  return sounds;
}

bool IsLoop(const std::string& path) {
  for (const auto& s : GameSounds())
    if (path == s.path) return s.kind == Kind::Loop;
  return false;
}

class AudioContent : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAudioClipLoader(resources); }
  Resources resources{REDLINE_SOURCE_CONTENT_DIR};
};

TEST_F(AudioContent, EverySoundTheGamePlaysIsThere) {
  for (const auto& s : GameSounds()) EXPECT_NE(resources.Load<AudioClip>(s.path), nullptr) << s.path;
  // The crash grunts are loaded as a folder, in name order, and one is picked at random.
  const auto grunts = resources.List("Audios/CrashHuman/", {"wav"});
  ASSERT_GE(grunts.size(), 2u);
  for (size_t i = 0; i < grunts.size(); ++i) EXPECT_EQ(grunts[i], "Audios/CrashHuman/" + std::to_string(i));
  EXPECT_EQ(resources.LoadAll<AudioClip>("Audios/CrashHuman/", {"wav"}).size(), grunts.size());
}

TEST_F(AudioContent, EveryClipLoadsWithAPlausibleLength) {
  int checked = 0;
  const fs::path root = resources.root() / "Audios";
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".wav") continue;
    const std::string path = fs::relative(entry.path(), resources.root()).replace_extension().generic_string();
    SCOPED_TRACE(path);
    auto clip = resources.Load<AudioClip>(path);
    ASSERT_NE(clip, nullptr);
    ++checked;
    ASSERT_FALSE(clip->samples.empty());
    const int peak = std::max(-int(*std::min_element(clip->samples.begin(), clip->samples.end())),
                              int(*std::max_element(clip->samples.begin(), clip->samples.end())));
    EXPECT_GT(peak, 32768 / 10) << "audible";
    if (path.starts_with("Audios/Music/")) continue;  // the menu music is long by nature
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(fs::file_size(entry.path()), 44 + 2 * clip->samples.size()) << "16-bit samples, plain header";
    EXPECT_LT(fs::file_size(entry.path()), 100u * 1024);
    if (IsLoop(path)) {
      EXPECT_GE(clip->length(), 0.5f);
      EXPECT_LE(clip->length(), 3.f);
    } else {
      EXPECT_GT(clip->length(), 0.02f);
      EXPECT_LT(clip->length(), 2.5f);
    }
  }
  EXPECT_GE(checked, int(GameSounds().size()) + 2);
}

TEST_F(AudioContent, LoopsJoinWithoutAClick) {
  for (const auto& s : GameSounds()) {
    if (s.kind != Kind::Loop) continue;
    SCOPED_TRACE(s.path);
    auto clip = resources.Load<AudioClip>(s.path);
    ASSERT_NE(clip, nullptr);
    const auto& x = clip->samples;
    ASSERT_GT(x.size(), 3u);
    // Across the join the wave moves no more than it does anywhere inside the loop, in value
    // and in slope: a click is a jump far beyond both.
    int step = 0, bend = 0;
    for (size_t i = 1; i + 1 < x.size(); ++i) {
      step = std::max(step, std::abs(x[i] - x[i - 1]));
      bend = std::max(bend, std::abs(x[i + 1] - 2 * x[i] + x[i - 1]));
    }
    const size_t n = x.size();
    EXPECT_LE(std::abs(x[0] - x[n - 1]), step);
    EXPECT_LE(std::abs(x[1] - 2 * x[0] + x[n - 1]), bend);
    EXPECT_LE(std::abs(x[0] - 2 * x[n - 1] + x[n - 2]), bend);
  }
}

TEST_F(AudioContent, OneShotsStartAndEndInSilence) {
  for (const auto& s : GameSounds()) {
    if (s.kind != Kind::OneShot) continue;
    SCOPED_TRACE(s.path);
    auto clip = resources.Load<AudioClip>(s.path);
    ASSERT_NE(clip, nullptr);
    EXPECT_LT(std::abs(clip->samples.front()), 64) << "no click as it starts";
    EXPECT_LT(std::abs(clip->samples.back()), 64) << "no click as it stops";
  }
}

}  // namespace
}  // namespace rl::test
