// test_audio_reverb_zone.cpp — reverb zones as a volume change: full inside the inner radius,
// fading out to the outer one, the strongest of overlapping zones, and the listener's master
// volume (player volume x zone, at most 1) following the main camera.
#include <gtest/gtest.h>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_reverb_zone.h"
#include "platform/engine/game_object.h"
#include "platform/engine/engine_fixture.h"
#include "platform/render/camera.h"

namespace rl::test {
namespace {

class ReverbZoneTest : public EngineTest {
 protected:
  void TearDown() override {
    AudioListener::SetVolume(1);
    AudioListener::SetZoneGain(1);
  }
  AudioReverbZone* Zone(const Vec3& at, float inner, float outer, float room) {
    GameObject* o = scene().CreateObject("zone");
    o->transform().SetPosition(at);
    auto* z = o->AddComponent<AudioReverbZone>();
    z->minDistance = inner;
    z->maxDistance = outer;
    z->room = room;
    return z;
  }
};

TEST_F(ReverbZoneTest, FullInsideFadingToNothingOutside) {
  AudioReverbZone* tunnel = Zone({0, 0, 0}, 10, 20, 1.5f);
  struct Row {
    float distance, gain;
  };
  for (const Row r : {Row{0, 1.5f}, Row{10, 1.5f}, Row{15, 1.25f}, Row{20, 1}, Row{100, 1}}) {
    SCOPED_TRACE(r.distance);
    EXPECT_NEAR(tunnel->GainAt({r.distance, 0, 0}), r.gain, 1e-5f);
  }
  // Overlapping zones: the one that changes the sound most wins, louder or quieter.
  Zone({5, 0, 0}, 2, 4, 0.4f);
  EXPECT_NEAR(AudioReverbZone::CombinedGainAt({5, 0, 0}), 0.4f, 1e-5f);
  EXPECT_NEAR(AudioReverbZone::CombinedGainAt({-5, 0, 0}), 1.5f, 1e-5f);
  EXPECT_NEAR(AudioReverbZone::CombinedGainAt({60, 0, 0}), 1.f, 1e-5f);
}

TEST_F(ReverbZoneTest, MasterVolumeFollowsTheMainCameraThroughZones) {
  GameObject* camObject = scene().CreateObject("camera");
  camObject->SetTag("MainCamera");
  camObject->AddComponent<Camera>();
  AudioReverbZone* quiet = Zone({0, 0, 0}, 5, 10, 0.5f);
  AudioListener::SetVolume(0.8f);

  camObject->transform().SetPosition({0, 0, 0});
  Frame();
  EXPECT_NEAR(AudioListener::zoneGain(), 0.5f, 1e-5f);
  EXPECT_NEAR(AudioListener::masterVolume(), 0.4f, 1e-5f);

  camObject->transform().SetPosition({50, 0, 0});
  Frame();
  EXPECT_NEAR(AudioListener::masterVolume(), 0.8f, 1e-5f);

  // Louder than the player's volume never goes past full.
  quiet->room = 2;
  camObject->transform().SetPosition({1, 0, 0});
  Frame();
  EXPECT_NEAR(AudioListener::masterVolume(), 1.f, 1e-5f);

  // The last zone gone, the sound is as the player set it.
  quiet->gameObject()->SetActive(false);
  EXPECT_NEAR(AudioListener::zoneGain(), 1.f, 1e-5f);
  EXPECT_NEAR(AudioListener::masterVolume(), 0.8f, 1e-5f);
}

}  // namespace
}  // namespace rl::test
