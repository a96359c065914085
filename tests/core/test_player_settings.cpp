// The player's settings as both controllers store them: the unit and TheManager::units, the
// steering type and the accelerometer rule, the defaults of never-stored values, the sliders.
#include "core/player_settings.h"
#include "game_fixture.h"
#include "save/save_keys.h"

namespace redline::test {

using Settings = GameTest;

TEST_F(Settings, UnitsAreStoredAndTheManagerFollows) {
  EXPECT_EQ(PlayerSettings::StoredMiles(), std::nullopt) << "nothing stored yet";
  PlayerSettings::UseMile();
  EXPECT_EQ(SaveData::GetString(keys::kDistanceUnit), "Mile");
  // An empty optional equals neither true nor false, so this also proves that a unit was stored.
  EXPECT_EQ(PlayerSettings::StoredMiles(), true);
  EXPECT_FLOAT_EQ(TheManager::units.mileMultiplier, 0.621371f);
  EXPECT_EQ(TheManager::units.currentDistanceUnit, "MI");
  EXPECT_EQ(TheManager::units.currentSpeedUnit, "MPH");
  PlayerSettings::UseKM();
  EXPECT_EQ(SaveData::GetString(keys::kDistanceUnit), "KM");
  EXPECT_EQ(PlayerSettings::StoredMiles(), false);
  EXPECT_EQ(TheManager::units.mileMultiplier, 1.f);
  EXPECT_EQ(TheManager::units.currentSpeedUnit, "KPH");
  PlayerSettings::SetUnits(true);
  EXPECT_EQ(TheManager::units.currentDistanceUnit, "MI");
  EXPECT_EQ(SaveData::GetString(keys::kDistanceUnit), "KM") << "showing a unit stores nothing";
  // An unknown word in the store counts as no choice at all, not as kilometres.
  SaveData::SetString(keys::kDistanceUnit, "Furlong");
  EXPECT_EQ(PlayerSettings::StoredMiles(), std::nullopt);
}

TEST_F(Settings, TiltIsRefusedWithoutAnAccelerometerAndOddTypesReadAsArrows) {
  struct Case {
    bool accelerometer;
    int asked, stored, usable;
    bool accepted;
  };
  // The rows run in order on one store: the refused tilt of the second row leaves the 1 written by
  // the first. The usable type is worked out from the type asked for, not the stored one, so that
  // row expects 0 there. Types outside the range, 7 and -1, are accepted but stored as 0.
  const Case cases[] = {
      {false, PlayerSettings::kSteeringWheel, 1, 1, true},
      {false, PlayerSettings::kTilt, 1, 0, false},  // the earlier choice stays
      {true, PlayerSettings::kTilt, 2, 2, true},
      {true, 7, 0, 0, true},
      {true, -1, 0, 0, true},
  };
  SaveData::SetInt(keys::kCurrentControllerType, 1);
  for (const Case& c : cases) {
    rl::Device::SetHasAccelerometer(c.accelerometer);
    EXPECT_EQ(PlayerSettings::SetController(c.asked), c.accepted) << c.asked;
    EXPECT_EQ(PlayerSettings::Controller(), c.stored) << c.asked;
    EXPECT_EQ(PlayerSettings::UsableController(c.asked), c.usable) << c.asked;
  }
  // Writing the key directly gets past the refusal in SetController. The stored tilt is then
  // turned into arrows only when UsableController is asked, so code that steers has to go through
  // it.
  SaveData::SetInt(keys::kCurrentControllerType, 2);
  rl::Device::SetHasAccelerometer(false);
  EXPECT_EQ(PlayerSettings::UsableController(PlayerSettings::Controller()), PlayerSettings::kArrows);
}

TEST_F(Settings, VolumeAndViewDistanceDefaultToOneAndEachSliderHasItsScale) {
  EXPECT_EQ(PlayerSettings::AudioVolume(), 1.f);
  EXPECT_EQ(PlayerSettings::ViewDistance(), 1.f) << "never 0, which would put the camera in front of the car";
  PlayerSettings::SetAudioVolume(0.25f);
  PlayerSettings::SetViewDistance(1.2f);
  EXPECT_FLOAT_EQ(SaveData::GetFloat(keys::kAudioVolume), 0.25f);
  EXPECT_FLOAT_EQ(PlayerSettings::ViewDistance(), 1.2f);
  // Both sliders set the same stored multiplier over different ranges, so each must convert with
  // its own scale: the garage slider ends at 1.15, the map slider at 1.37.
  const auto& garage = PlayerSettings::kGarageViewDistanceSlider;
  const auto& map = PlayerSettings::kMapViewDistanceSlider;
  EXPECT_FLOAT_EQ(garage.ToMultiplier(0), 0.9f);
  EXPECT_FLOAT_EQ(garage.ToMultiplier(1), 1.15f);
  EXPECT_FLOAT_EQ(map.ToMultiplier(0), 0.87f);
  EXPECT_FLOAT_EQ(map.ToMultiplier(1), 1.37f);
  // Converting there and back must return the same position, or the handle would shift when a
  // stored setting is shown again.
  for (float v : {0.f, 0.3f, 1.f}) {
    EXPECT_NEAR(garage.ToValue(garage.ToMultiplier(v)), v, 1e-6);
    EXPECT_NEAR(map.ToValue(map.ToMultiplier(v)), v, 1e-6);
  }
}

}  // namespace redline::test
