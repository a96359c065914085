// test_save_keys.cpp — key names and how composite keys are built.
#include <gtest/gtest.h>

#include <set>

#include "save/save_keys.h"

namespace redline::keys {
namespace {

// These strings are the names under which progress is saved, so a builder that changed its output
// would lose existing saves. The parts are simply joined: MapBestScore("2") is "Map" + "2" +
// "BestScore". Some builders take a number as text or as an integer, and both must give the same
// form without padding, as in "TimeTrialLevel3" and "StreetShowLevel0".
TEST(SaveKeysTest, CompositeKeysAreConcatenationsWithoutSeparator) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {Player("", "Cash"), "Cash"},
      {Player("", kDiamond), "Diamond"},
      {Player("Anna", "Cash"), "AnnaCash"},
      {Car("010", "CurrentBodySoftness"), "010CurrentBodySoftness"},
      {Car("070", kCurrentEngineLevel), "070CurrentEngineLevel"},
      {Ownership("010"), "010"},
      {Map("2"), "Map2"},
      {MapBestScore("2"), "Map2BestScore"},
      {MapTotalDrift("City"), "MapCityTotalDrift"},
      {Event("TimeTrial", "3"), "TimeTrialLevel3"},
      {Event(kStreetShow, 0), "StreetShowLevel0"},
      {Event(kDriftExtreme, 12), "DriftExtremeLevel12"},
      {SpeedCameraLowerSpeed("", "3", "1"), "3SpeedCamera1LowerSpeed"},
      {SpeedCameraLowerSpeed("", 10, 0), "10SpeedCamera0LowerSpeed"},
      {Collectible("", "CollectibleMap", "7"), "CollectibleMap7"},
      {DiamondCollected("", "12"), "DiamondCollected12"},
  };
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

// Holds for every global key, so code may build a key through Player or use the bare name and
// reach the same value while the prefix is empty.
TEST(SaveKeysTest, PlayerKeyWithTheEmptyPrefixIsTheGlobalKey) {
  for (const KeyInfo& key : GlobalKeys()) EXPECT_EQ(Player("", key.name), key.name);
}

// Adding or removing a key means changing the counts here. The lists of names catch what a count
// cannot: one name replaced by another.
TEST(SaveKeysTest, FixedNamesAreCompleteAndDistinct) {
  std::set<std::string_view> global;
  for (const KeyInfo& key : GlobalKeys()) {
    EXPECT_FALSE(key.name.empty());
    EXPECT_TRUE(global.insert(key.name).second) << "duplicate " << key.name;
  }
  EXPECT_EQ(global.size(), 35u);
  for (std::string_view name : {"GameStatus", "CurrentCarID", "DriveKM", "GDPR", "GDPRAccepted", "RewardedVideosOff",
                                "GhostsOff", "MainGarageOpenedNew", "CarViewDistanceMultiplier", "DeniedPermission",
                                "CurrentPlayerName", "ControlsHintDismissed", "MiniMapHidden", "CameraShake"}) {
    EXPECT_TRUE(global.count(name)) << name;
  }

  std::set<std::string_view> per_car;
  int colours = 0;
  for (const KeyInfo& key : PerCarNames()) {
    EXPECT_TRUE(per_car.insert(key.name).second) << "duplicate " << key.name;
    // The comparison adds 1 for a colour key and 0 for any other.
    colours += key.kind == Kind::Color;
  }
  EXPECT_EQ(per_car.size(), 54u);
  EXPECT_EQ(colours, 10);  // body, hood, roof, spoiler, caliper, rim, window, vinyl, sticker, LED
  for (std::string_view name : {"CurrentBodySoftness", "CurrentCaliperMetallic", "CurrentRimSoftness", "CarLedEnabled",
                                "CurrentNitroLevel", "BestJump", "CurrentHoodID", "RaceBestLap", "RaceBestPosition"}) {
    EXPECT_TRUE(per_car.count(name)) << name;
  }

  // Compared as a sequence, so the order of the event types is fixed as well as their names.
  std::vector<std::string_view> events(EventTypes().begin(), EventTypes().end());
  EXPECT_EQ(events, (std::vector<std::string_view>{"TimeTrial", "Parkour", "SpeedCamera", "DriftExtreme", "JumpX",
                                                   "StreetShow"}));
}

// The kind in each table tells generic code which typed getter fits a key, so a wrong kind would
// make it read a stored value as another type.
TEST(SaveKeysTest, KindsMatchTheValuesStored) {
  const std::vector<std::pair<std::string_view, Kind>> cases = {
      {kGameStatus, Kind::Int},      {kCurrentCarID, Kind::String}, {kDriveKM, Kind::Float},
      {kDistanceUnit, Kind::String}, {kAudioVolume, Kind::Float},   {kLastMap, Kind::String},
  };
  for (const auto& [name, kind] : cases) {
    // Without this flag, a key absent from the table would pass unnoticed, because the comparison
    // of kinds would never be reached.
    bool found = false;
    for (const KeyInfo& key : GlobalKeys()) {
      if (key.name == name) {
        found = true;
        EXPECT_EQ(key.kind, kind) << name;
      }
    }
    EXPECT_TRUE(found) << name;
  }
  const std::vector<std::pair<std::string_view, Kind>> per_car = {
      {kCurrentTireSizeID, Kind::String}, {kCurrentBodyColor, Kind::Color},   {kCurrentBodySoftness, Kind::Float},
      {kCarLedEnabled, Kind::Int},        {kCurrentCarLedColor, Kind::Color}, {kCurrentEngineLevel, Kind::Int},
      {kTotalDrive, Kind::Float},
  };
  // The same search over the names that follow a car's ID. They are listed without the ID, so the
  // constants match them directly.
  for (const auto& [name, kind] : per_car) {
    bool found = false;
    for (const KeyInfo& key : PerCarNames()) {
      if (key.name == name) {
        found = true;
        EXPECT_EQ(key.kind, kind) << name;
      }
    }
    EXPECT_TRUE(found) << name;
  }
}

}  // namespace
}  // namespace redline::keys
