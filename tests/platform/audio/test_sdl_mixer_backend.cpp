// The SDL_mixer backend on SDL's dummy driver: opening and its failures, voices playing,
// stopping, looping, running out of channels, finishing, pausing, pitch and volume reaching
// the channels, and the chunk cache following its clips.
//
// The dummy driver mixes in real time without a sound card. Waiting for a one-shot to end is
// done by polling with a generous deadline; nothing here asserts how long anything took.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <functional>
#include <mutex>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sdl_mixer_backend.h"
#include "platform/audio/voice_stream.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "wav_builder.h"

namespace rl::test {
namespace {

// Polls until `done` holds or 10 s pass (a slow machine only makes it wait longer).
bool Eventually(const std::function<bool()>& done) {
  for (int i = 0; i < 2000; ++i) {
    if (done()) return true;
    SDL_Delay(5);
  }
  return done();
}

int Count(const ScopedLogCapture& log, std::string_view fragment) {
  int n = 0;
  for (const auto& l : log.lines()) n += l.find(fragment) != std::string::npos;
  return n;
}

std::unique_ptr<SdlMixerBackend> OpenOrSkipReason(int channels, std::string* skip, std::string* why) {
  setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);  // CI sets it; a developer's machine stays quiet
  SdlMixerBackend::Options options;
  options.channels = channels;
  auto backend = SdlMixerBackend::OpenMixer(options, why);
  if (!backend) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      *skip = std::string("SDL cannot start audio here: ") + SDL_GetError();
    } else {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
  return backend;
}

class SdlMixer : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string skip, why;
    backend_ = OpenOrSkipReason(4, &skip, &why);
    if (!skip.empty()) GTEST_SKIP() << skip;
    ASSERT_NE(backend_, nullptr) << "SDL audio starts, but the mixer did not open: " << why;
    mixer = backend_.get();
  }
  void TearDown() override {
    if (installed_) SetAudioBackend(nullptr);
  }
  // Hands the backend to the process (AudioSource plays through it); closed at teardown.
  void Install() {
    SetAudioBackend(std::move(backend_));
    installed_ = true;
  }

  SdlMixerBackend* mixer = nullptr;
  std::shared_ptr<AudioClip> loop = SineClip(0.5f, 220, 22050, "loop");
  std::shared_ptr<AudioClip> blip = SineClip(0.02f, 880, 22050, "blip");
  std::shared_ptr<AudioClip> longShot = SineClip(3.f, 330, 22050, "long");

 private:
  std::unique_ptr<SdlMixerBackend> backend_;
  bool installed_ = false;
};

TEST_F(SdlMixer, OpensOnTheDummyDeviceOnceAtATime) {
  EXPECT_STREQ(mixer->name(), "sdl_mixer");
  EXPECT_EQ(mixer->channelCount(), 4);
  EXPECT_EQ(mixer->deviceChannels(), 2);
  EXPECT_GT(mixer->deviceRate(), 0);
  std::string why;
  EXPECT_EQ(SdlMixerBackend::OpenMixer({}, &why), nullptr);
  EXPECT_NE(why.find("already open"), std::string::npos) << why;
  Install();
  EXPECT_TRUE(SdlMixerBackend::InstallOrStaySilent()) << "the installed backend is kept, not opened twice";
  EXPECT_EQ(&Audio(), mixer);
}

TEST(SdlMixerOpening, RefusesBadOptionsAndMissingDevicesAndTheGameStaysSilent) {
  std::string skip, why;
  {
    auto probe = OpenOrSkipReason(4, &skip, &why);
    if (!skip.empty()) GTEST_SKIP() << skip;
    ASSERT_NE(probe, nullptr) << why;
  }  // closed again: the next opens start SDL audio afresh
  SdlMixerBackend::Options bad;
  bad.channels = 0;
  EXPECT_EQ(SdlMixerBackend::OpenMixer(bad, &why), nullptr);
  EXPECT_NE(why.find("must be positive"), std::string::npos) << why;

  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  why.clear();
  EXPECT_EQ(SdlMixerBackend::Open(&why), nullptr);
  EXPECT_FALSE(why.empty());
  {
    ScopedLogCapture log;
    EXPECT_FALSE(SdlMixerBackend::InstallOrStaySilent());
    EXPECT_TRUE(log.Contains("plays silently"));
  }
  EXPECT_STREQ(Audio().name(), "null") << "the null backend stays";
  EXPECT_NE(Audio().Play(SineClip(0.1f), 1, 1, false), 0u) << "and keeps taking sounds";
  setenv("SDL_AUDIODRIVER", saved.empty() ? "dummy" : saved.c_str(), 1);
  auto again = SdlMixerBackend::Open(&why);
  EXPECT_NE(again, nullptr) << "opens again once a device is there: " << why;
}

TEST_F(SdlMixer, PlaysStopsAndLoops) {
  const uint64_t looping = mixer->Play(loop, 1, 1, true);
  const uint64_t oneShot = mixer->Play(longShot, 0.5f, 1.25f, false);
  ASSERT_NE(looping, 0u);
  ASSERT_NE(oneShot, 0u);
  EXPECT_NE(looping, oneShot);
  EXPECT_EQ(mixer->playingVoices(), (std::vector<uint64_t>{looping, oneShot}));
  EXPECT_FLOAT_EQ(mixer->VoicePitch(oneShot), 1.25f);
  EXPECT_FLOAT_EQ(mixer->VoiceVolume(oneShot), 64.f / 128);

  // Volume and pitch reach the right voice.
  mixer->SetVolume(looping, 0.25f);
  mixer->SetPitch(looping, 1.8f);
  EXPECT_FLOAT_EQ(mixer->VoiceVolume(looping), 0.25f);
  EXPECT_FLOAT_EQ(mixer->VoicePitch(looping), 1.8f);
  EXPECT_FLOAT_EQ(mixer->VoicePitch(oneShot), 1.25f);
  const std::vector<std::pair<float, float>> volumes = {{2.f, 1.f}, {-1.f, 0.f}, {NAN, 0.f}, {0.5f, 0.5f}};
  for (auto [in, out] : volumes) {
    mixer->SetVolume(looping, in);
    EXPECT_FLOAT_EQ(mixer->VoiceVolume(looping), out) << in;
  }
  mixer->SetPitch(looping, 0);
  EXPECT_FLOAT_EQ(mixer->VoicePitch(looping), VoiceStream::kMinPitch);

  mixer->Stop(looping);
  EXPECT_FALSE(mixer->IsPlaying(looping));
  EXPECT_TRUE(mixer->IsPlaying(oneShot));
  EXPECT_EQ(mixer->activeVoices(), 1);
  // Stale, unknown and zero ids do nothing.
  for (uint64_t id : {looping, uint64_t(0), uint64_t(987654)}) {
    mixer->Stop(id);
    mixer->SetVolume(id, 1);
    mixer->SetPitch(id, 2);
    EXPECT_EQ(mixer->VoicePitch(id), 0.f);
  }
  EXPECT_TRUE(mixer->IsPlaying(oneShot));
  mixer->Stop(oneShot);
  EXPECT_EQ(mixer->activeVoices(), 0);
  EXPECT_GT(mixer->Play(loop, 1, 1, true), oneShot) << "ids are never reused";
}

TEST_F(SdlMixer, RefusesClipsWithNothingToPlay) {
  ScopedLogCapture log;
  EXPECT_EQ(mixer->Play(nullptr, 1, 1, false), 0u);
  auto empty = std::make_shared<AudioClip>();
  empty->name = "Audios/Empty";
  EXPECT_EQ(mixer->Play(empty, 1, 1, true), 0u);
  EXPECT_EQ(mixer->Play(empty, 1, 1, false), 0u);
  EXPECT_EQ(Count(log, "Audios/Empty"), 1) << "said once per clip";
  EXPECT_EQ(mixer->activeVoices(), 0);
}

TEST_F(SdlMixer, DropsVoicesBeyondItsChannelsAndSaysSoOnce) {
  ScopedLogCapture log;
  std::vector<uint64_t> voices;
  for (int i = 0; i < 4; ++i) voices.push_back(mixer->Play(loop, 1, 1, true));
  for (uint64_t v : voices) EXPECT_NE(v, 0u);
  EXPECT_EQ(mixer->activeVoices(), 4);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(mixer->Play(blip, 1, 1, false), 0u);
  EXPECT_EQ(mixer->droppedVoices(), 3);
  EXPECT_EQ(Count(log, "channels are busy"), 1);
  mixer->Stop(voices[2]);
  const uint64_t again = mixer->Play(blip, 1, 1, false);
  EXPECT_NE(again, 0u) << "a stopped voice's channel is free again";
  EXPECT_EQ(mixer->Play(blip, 1, 1, false), 0u);
  EXPECT_EQ(mixer->droppedVoices(), 4);
  EXPECT_EQ(Count(log, "channels are busy"), 1);
}

TEST_F(SdlMixer, FinishedOneShotsFreeTheirChannels) {
  for (float pitch : {1.f, 0.5f, 2.f, 1.f}) ASSERT_NE(mixer->Play(blip, 1, pitch, false), 0u);
  const uint64_t looping = mixer->Play(loop, 1, 1, true);
  EXPECT_EQ(looping, 0u) << "all four channels are taken";
  ASSERT_TRUE(Eventually([&] { return mixer->activeVoices() == 0; })) << "the one-shots never ended";
  for (int i = 0; i < 4; ++i) EXPECT_NE(mixer->Play(loop, 1, 1, true), 0u);
  EXPECT_EQ(mixer->droppedVoices(), 1);
}

TEST_F(SdlMixer, PauseHoldsEveryVoiceIncludingNewOnes) {
  const uint64_t before = mixer->Play(loop, 1, 1, true);
  mixer->SetPaused(true);
  const uint64_t during = mixer->Play(blip, 1, 1, false);
  ASSERT_NE(during, 0u);
  EXPECT_EQ(Mix_Paused(-1), 2) << "a sound started during the pause waits with the rest";
  SDL_Delay(200);  // ten times the blip's length
  EXPECT_TRUE(mixer->IsPlaying(during)) << "a paused one-shot does not run out";
  mixer->SetPaused(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_TRUE(Eventually([&] { return !mixer->IsPlaying(during); }));
  EXPECT_TRUE(mixer->IsPlaying(before));
  // Un-pausing what is not paused leaves one-shots their time.
  const uint64_t after = mixer->Play(blip, 1, 1, false);
  mixer->SetPaused(false);
  EXPECT_TRUE(Eventually([&] { return !mixer->IsPlaying(after); }));
}

// Collects what the mixer sends to the device (the left channel), from the audio thread.
class MixTap {
 public:
  MixTap() { Mix_SetPostMix(&Tap, this); }
  ~MixTap() { Mix_SetPostMix(nullptr, nullptr); }
  // Starts collecting afresh, dropping blocks mixed before.
  void Restart() {
    std::lock_guard lock(mutex_);
    left_.clear();
  }
  std::vector<int16_t> Left(size_t frames) {
    Eventually([&] {
      std::lock_guard lock(mutex_);
      return left_.size() >= frames;
    });
    std::lock_guard lock(mutex_);
    return left_;
  }

 private:
  static void SDLCALL Tap(void* self, Uint8* stream, int bytes) {
    auto* tap = static_cast<MixTap*>(self);
    std::lock_guard lock(tap->mutex_);
    const auto* s = reinterpret_cast<const int16_t*>(stream);
    for (int i = 0; i + 1 < bytes / 2; i += 2) tap->left_.push_back(s[i]);
  }
  std::mutex mutex_;
  std::vector<int16_t> left_;
};

// Cycles per second of the sounding part of `x`, from its sign changes.
double Frequency(const std::vector<int16_t>& x, int rate) {
  long first = -1, last = -1, crossings = 0;
  int sign = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    if (std::abs(x[i]) < 64) continue;  // silence and the quietest samples carry no sign
    const int sg = x[i] < 0 ? -1 : 1;
    if (sign && sg != sign) {
      if (first < 0) first = long(i);
      last = long(i);
      ++crossings;
    }
    sign = sg;
  }
  if (crossings < 3) return 0;
  return double(crossings - 1) / 2.0 / (double(last - first) / rate);
}

TEST_F(SdlMixer, VoicesSoundAtTheirPitch) {
  MixTap tap;
  const auto tone = SineClip(1.f, 441, 22050, "tone");  // whole cycles: loops cleanly
  const uint64_t voice = mixer->Play(tone, 1, 1, true);
  ASSERT_NE(voice, 0u);
  const size_t frames = size_t(mixer->deviceRate() / 4);
  for (float pitch : {1.f, 0.5f, 1.8f, 1.25f}) {
    SCOPED_TRACE(pitch);
    mixer->SetPitch(voice, pitch);
    SDL_Delay(60);  // the block being mixed when the pitch changed glides to it
    tap.Restart();
    const auto heard = tap.Left(frames);
    ASSERT_GE(heard.size(), frames) << "the device mixed nothing";
    EXPECT_NEAR(Frequency(heard, mixer->deviceRate()), 441 * pitch, 441 * pitch * 0.02);
  }
  mixer->Stop(voice);
  SDL_Delay(60);
  tap.Restart();
  const auto silence = tap.Left(frames);
  EXPECT_EQ(std::count(silence.begin(), silence.end(), 0), long(silence.size())) << "stopped means silent";
}

TEST_F(SdlMixer, MasterVolumeScalesTheMix) {
  const std::vector<std::pair<float, int>> cases = {{1.f, 128}, {0.5f, 64}, {0.f, 0}, {3.f, 128}, {-1.f, 0}};
  for (auto [volume, mixVolume] : cases) {
    mixer->SetMasterVolume(volume);
    EXPECT_EQ(Mix_MasterVolume(-1), mixVolume) << volume;
  }
}

TEST_F(SdlMixer, ConvertsEachClipOnceAndLetsItGoWithTheClip) {
  mixer->Play(loop, 1, 1, true);
  mixer->Play(loop, 1, 1.5f, true);
  EXPECT_EQ(mixer->cachedChunks(), 1u);
  auto other = SineClip(0.3f, 500, 11025, "other");
  const uint64_t otherVoice = mixer->Play(other, 1, 1, true);
  EXPECT_EQ(mixer->cachedChunks(), 2u);
  other.reset();  // the game lets go of the clip while it still plays
  EXPECT_EQ(mixer->cachedChunks(), 1u);
  EXPECT_TRUE(mixer->IsPlaying(otherVoice)) << "the voice keeps its samples until it ends";
  mixer->Stop(otherVoice);
  // A new clip at what may be the old one's address is converted afresh.
  auto fresh = SineClip(0.3f, 700, 22050, "fresh");
  EXPECT_NE(mixer->Play(fresh, 1, 1, false), 0u);
  EXPECT_EQ(mixer->cachedChunks(), 2u);
}

TEST_F(SdlMixer, AudioSourcePlaysThroughTheMixer) {
  Engine engine;
  engine.RegisterScene("S", [](Scene&) {});
  engine.LoadSceneNow("S");
  Install();
  auto* source = engine.activeScene()->CreateObject("engineSound")->AddComponent<AudioSource>();
  source->clip = loop;
  source->loop = true;
  source->Play();
  ASSERT_EQ(mixer->activeVoices(), 1);
  const uint64_t voice = mixer->playingVoices()[0];
  for (float rpmPitch : {0.8f, 1.1f, 1.45f, 1.8f}) {  // the engine revving, frame by frame
    source->SetPitch(rpmPitch);
    engine.Frame(1.f / 60);
    EXPECT_FLOAT_EQ(mixer->VoicePitch(voice), rpmPitch);
  }
  source->SetVolume(0.5f);
  EXPECT_FLOAT_EQ(mixer->VoiceVolume(voice), 0.5f);
  AudioListener::SetPaused(true);
  EXPECT_EQ(Mix_Paused(-1), 1);
  AudioListener::SetPaused(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
  source->PlayOneShot(longShot, 0.5f);
  ASSERT_EQ(mixer->activeVoices(), 2);
  const uint64_t oneShot = mixer->playingVoices()[1];
  EXPECT_FLOAT_EQ(mixer->VoiceVolume(oneShot), 0.25f) << "the source's volume times the shot's scale";
  source->Stop();
  EXPECT_FALSE(mixer->IsPlaying(voice));
  source->gameObject()->SetActive(false);  // stopping again on disable does nothing more
  EXPECT_EQ(mixer->playingVoices(), std::vector<uint64_t>{oneShot}) << "a one-shot outlives its source's loop";
}

}  // namespace
}  // namespace rl::test
