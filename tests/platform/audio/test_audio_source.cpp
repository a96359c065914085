// AudioSource with any backend: what it tells the backend (play, stop, volume, pitch, one-shots),
// that a replaced backend's voices are forgotten, and its clock (real time x pitch, held by the
// listener's pause, not by the time scale).
#include <gtest/gtest.h>

#include <sstream>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/engine_fixture.h"
#include "wav_builder.h"

namespace rl::test {
namespace {

// Writes every call it gets as a line of text.
class RecordingBackend : public AudioBackend {
 public:
  // The list is borrowed, so it must live until this backend is replaced.
  explicit RecordingBackend(std::vector<std::string>* calls) : calls_(calls) {}
  uint64_t Play(const std::shared_ptr<AudioClip>& clip, float volume, float pitch, bool loop) override {
    // The line prints the number about to be returned. Numbers start at 1 in each backend, so two
    // backends can hand out the same voice number.
    Note() << "Play " << clip->name << " v" << volume << " p" << pitch << (loop ? " loop" : "") << " -> " << next_;
    return next_++;
  }
  void Stop(uint64_t voice) override { Note() << "Stop " << voice; }
  void SetVolume(uint64_t voice, float volume) override { Note() << "SetVolume " << voice << " " << volume; }
  void SetPitch(uint64_t voice, float pitch) override { Note() << "SetPitch " << voice << " " << pitch; }
  void SetPaused(bool paused) override { Note() << "SetPaused " << paused; }
  void SetMasterVolume(float volume) override { Note() << "SetMasterVolume " << volume; }
  const char* name() const override { return "recording"; }

 private:
  // Collects one call's text and adds it to the list when destroyed. The temporary from Note()
  // lives to the end of the statement, so a whole chain of << becomes a single entry, already
  // stored when Play returns.
  struct Line {
    std::vector<std::string>* calls;
    std::ostringstream text;
    ~Line() { calls->push_back(text.str()); }
    template <class T>
    Line& operator<<(const T& v) {
      // Default stream formatting keeps six significant digits, so 0.9f x 0.5f reads as 0.45 and
      // the expected strings can stay short.
      text << v;
      return *this;
    }
  };
  Line Note() { return Line{calls_, {}}; }
  std::vector<std::string>* calls_;
  uint64_t next_ = 1;
};

class AudioSourceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetAudioBackend(std::make_unique<RecordingBackend>(&calls));
    calls.clear();  // installing passes on the listener's state
    source = scene().CreateObject("engineSound")->AddComponent<AudioSource>();
    // The clock test relies on this clip being one second long.
    source->clip = SineClip(1.f, 220, 22050, "Audios/Engine/EngineLoop");
  }
  void TearDown() override {
    AudioListener::SetPaused(false);
    // Drops the recording backend while `calls`, which it writes to, still exists.
    SetAudioBackend(nullptr);
  }
  std::vector<std::string> calls;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, TellsTheBackendWhatItPlays) {
  auto click = SineClip(0.05f, 2000, 22050, "Audios/GeneralClick");
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> calls;
  };
  // The steps share one source and run in order, so voice numbers and settings carry over: the
  // loop is voice 1, the one-shot 2, the restarted loop 3. The one-shot multiplies its own volume
  // by the source's, 0.5 x 0.9 = 0.45, and takes the source's pitch. It does not replace the
  // loop's voice, so the next SetPitch still goes to voice 1.
  const std::vector<Step> steps = {
      {"play a loop",
       [&] {
         // Plain fields, written before a voice exists, reach the backend as part of Play.
         source->volume = 0.5f;
         source->pitch = 0.8f;
         source->loop = true;
         source->Play();
       },
       {"Play Audios/Engine/EngineLoop v0.5 p0.8 loop -> 1"}},
      {"rev up", [&] { source->SetPitch(1.6f); }, {"SetPitch 1 1.6"}},
      {"louder", [&] { source->SetVolume(0.9f); }, {"SetVolume 1 0.9"}},
      {"a one-shot beside it", [&] { source->PlayOneShot(click, 0.5f); }, {"Play Audios/GeneralClick v0.45 p1.6 -> 2"}},
      {"the loop keeps its voice", [&] { source->SetPitch(1.2f); }, {"SetPitch 1 1.2"}},
      {"play again restarts", [&] { source->Play(); }, {"Stop 1", "Play Audios/Engine/EngineLoop v0.9 p1.2 loop -> 3"}},
      {"stop", [&] { source->Stop(); }, {"Stop 3"}},
      {"stopped: settings are kept, not sent",
       [&] {
         // With voice 3 stopped there is nothing to address, so the values are just stored, and a
         // second Stop sends nothing.
         source->SetPitch(1.f);
         source->SetVolume(0.2f);
         source->Stop();
       },
       {}},
      {"no clip, no sound",
       [&] {
         source->clip = nullptr;
         source->Play();
         source->PlayOneShot(nullptr);
       },
       {}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    calls.clear();
    step.act();
    EXPECT_EQ(calls, step.calls);
  }
  EXPECT_EQ(source->pitch, 1.f);
  EXPECT_EQ(source->volume, 0.2f);
}

TEST_F(AudioSourceTest, DisableStopsAndEnablePlaysOnAwake) {
  source->loop = true;
  source->playOnAwake = true;
  // playOnAwake was set after the component was created, so the object is switched off and on
  // again to make it count.
  source->gameObject()->SetActive(false);
  calls.clear();
  source->gameObject()->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"Play Audios/Engine/EngineLoop v1 p1 loop -> 1"}));
  EXPECT_TRUE(source->isPlaying());
  calls.clear();
  source->gameObject()->SetActive(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"Stop 1"}));
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VoicesOfAReplacedBackendAreForgotten) {
  source->loop = true;
  source->Play();  // voice 1 on the first backend
  std::vector<std::string> second;
  SetAudioBackend(std::make_unique<RecordingBackend>(&second));
  second.clear();
  // The new backend also numbers from 1, so a remembered voice 1 would steer or stop some other
  // sound there. The source keeps the new settings and sends them with its next Play.
  source->SetPitch(1.5f);
  source->SetVolume(0.5f);
  source->Stop();
  EXPECT_TRUE(second.empty()) << "voice 1 belonged to the old backend: " << (second.empty() ? "" : second[0]);
  source->Play();
  EXPECT_EQ(second, (std::vector<std::string>{"Play Audios/Engine/EngineLoop v0.5 p1.5 loop -> 1"}));
  SetAudioBackend(nullptr);  // before `second` goes
}

TEST_F(AudioSourceTest, ClockRunsOnRealTimeTimesPitch) {
  struct Case {
    const char* what;
    float timeScale, pitch;
    bool loop;
    int frames;  // of 1/60 s
    bool playing;
    float time;
  };
  // The expected time is frames / 60 x pitch. Half pitch: 90 / 60 x 0.5 = 0.75 s. The loop reaches
  // 1.5 s and wraps to 0.5. At double pitch 30 frames would land right on the clip's end, so a
  // 31st takes it past, and the clock stays at 1.
  const std::vector<Case> cases = {
      {"as recorded", 1, 1, false, 30, true, 0.5f},
      {"game time stopped: sound goes on", 0, 1, false, 30, true, 0.5f},
      {"game time fast: sound does not hurry", 4, 1, false, 30, true, 0.5f},
      {"double pitch plays out in half the time", 1, 2, false, 31, false, 1.f},
      {"half pitch", 1, 0.5f, false, 90, true, 0.75f},
      {"a loop wraps", 1, 1, true, 90, true, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine.time().timeScale = c.timeScale;
    source->pitch = c.pitch;
    source->loop = c.loop;
    source->Play();
    // Clears the Play entry, so that whatever is found below was sent during the frames.
    calls.clear();
    for (int i = 0; i < c.frames; ++i) Frame();
    EXPECT_EQ(source->isPlaying(), c.playing);
    EXPECT_NEAR(source->time(), c.time, 1e-3);
    // calls[0] is read only when the check fails, which means the list has an entry.
    EXPECT_TRUE(calls.empty()) << "a sound running out is left to end by itself: " << calls[0];
    source->Stop();
  }
  engine.time().timeScale = 1;
  source->Play();
  AudioListener::SetPaused(true);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(source->time(), 0.f) << "the listener's pause holds it";
  AudioListener::SetPaused(false);
  Frame();
  EXPECT_GT(source->time(), 0.f);
}

}  // namespace
}  // namespace rl::test
