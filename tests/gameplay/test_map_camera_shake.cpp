// test_map_camera_shake.cpp — the CAMERA SHAKE setting: the pause menu's slider stores the share
// of the chase camera's crash jolt, the rig takes it at once and at the next map start, and a
// wall hit shakes the view by that share of the full jolt; the garage's slider stores the same.
#include "map_fixture.h"
#include "platform/ui/slider.h"

namespace redline::test {

class MapCameraShake : public MapTest {
 protected:
  rl::CarCameraRig* rig() const { return TheManager::handles.carCamera.get(); }
  // The jolt left in the frame after the car, thrown at 80 km/h into the city's east edge wall,
  // hits it (once the view is still again, away from the wall).
  float JoltOfAWallHit() {
    Teleport({300, 0.05f, 97.5f}, 90);
    EXPECT_TRUE(FramesUntil([&] { return rig()->joltLeft() == 0; }, 120)) << "the last jolt died away";
    Teleport({300, 0.05f, 97.5f}, 90);
    body()->SetVelocity({80 / 3.6f, 0, 0});
    // Whatever the placing itself bumped is done with by two thirds of the way.
    EXPECT_TRUE(FramesUntil([&] { return car()->transform().position().x > 318; }, 120));
    const int before = vc()->lastImpact().serial;
    EXPECT_TRUE(FramesUntil([&] { return vc()->lastImpact().serial != before; }, 120)) << "the car hit the wall";
    EXPECT_GT(vc()->lastImpact().strengthKmh, 55) << "a hard hit";
    Frames(1);  // the map's feedback of the hit
    return rig()->joltLeft();
  }
};

TEST_F(MapCameraShake, TheSliderStoresTheShareAndAWallHitShakesTheViewByIt) {
  ASSERT_NE(rig(), nullptr);
  EXPECT_FLOAT_EQ(rig()->joltShare, 1) << "full shake until the player sets it";
  ASSERT_TRUE(engine->Invoke("OpenPauseSettings"));
  auto* slider = Find<rl::Slider>("cameraShakeSlider");
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->value(), 1);
  menu()->PlayGame();
  const float full = JoltOfAWallHit();
  ASSERT_GT(full, 0.5f * rig()->maxJolt) << "an 80 km/h hit jolts the view hard";
  EXPECT_LE(full, rig()->maxJolt);

  struct Row {
    float value;
    float share;  // of the full jolt
  };
  for (const Row& row : {Row{0.5f, 0.5f}, Row{0, 0}, Row{1, 1}}) {
    SCOPED_TRACE(row.value);
    menu()->PauseGame();
    slider->SetValue(row.value);
    EXPECT_FLOAT_EQ(SaveData::GetFloat(keys::kCameraShake), row.value);
    EXPECT_FLOAT_EQ(rig()->joltShare, row.value) << "the rig takes it at once";
    menu()->PlayGame();
    // The same throw hits a few km/h harder or softer each time: within a tenth of the full jolt.
    EXPECT_NEAR(JoltOfAWallHit(), full * row.share, 0.1f * full);
  }

  // Stored: the next visit starts with it, and the pause menu shows it.
  slider->SetValue(0.3f);
  OpenMap();
  EXPECT_FLOAT_EQ(rig()->joltShare, 0.3f);
  ASSERT_TRUE(engine->Invoke("OpenPauseSettings"));
  EXPECT_FLOAT_EQ(Find<rl::Slider>("cameraShakeSlider")->value(), 0.3f);
}

TEST_F(MapCameraShake, TheGaragesSliderStoresTheSameSettingAndAStrayStoredValueIsBounded) {
  Load("MainGarage");
  auto* slider = Find<rl::Slider>("cameraShakeSlider");
  ASSERT_NE(slider, nullptr);
  slider->SetValue(0.6f);
  EXPECT_FLOAT_EQ(SaveData::GetFloat(keys::kCameraShake), 0.6f);
  OpenMap();
  EXPECT_FLOAT_EQ(rig()->joltShare, 0.6f);

  // A value from outside the game's own writes never shakes more than the full jolt.
  SaveData::SetFloat(keys::kCameraShake, 7);
  OpenMap();
  EXPECT_FLOAT_EQ(rig()->joltShare, 1);
  rig()->Jolt(100);
  EXPECT_FLOAT_EQ(rig()->joltLeft(), rig()->maxJolt);
}

}  // namespace redline::test
