// save_keys.h — every key name of the save store, and how the composite ones are built.
//
// Names are plain concatenations with no separator. Sections:
//   1. Value kinds of the schema (colours are strings holding the colour codec's text)
//   2. Global and player keys
//   3. Composite keys: player, car, ownership, map, event, speed camera, collectibles
//   4. Per-car names (appended to a car id, e.g. "010" + "CurrentBodyColor")
//   5. Event types
//   6. Lists of the fixed names with their kinds (for tools, dumps and checks)
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace redline::keys {

// A fixed key name, or a per-car name to append to a car id.
using Key = std::string_view;

// ---------------------------------------------------------------------------------------------
// 1. Value kinds
// ---------------------------------------------------------------------------------------------

enum class Kind { Int, Float, String, Color };

struct KeyInfo {
  std::string_view name;
  Kind kind;
};

// ---------------------------------------------------------------------------------------------
// 2. Global and player keys. The player prefix is always "", so a player key is its bare name
//    and the same value as the global key of that name ("Cash").
// ---------------------------------------------------------------------------------------------

// clang-format off
inline constexpr Key kGameStatus = "GameStatus";  // int: 1 once first-launch set-up is done
// string: id of the car driven, "010" at first
inline constexpr Key kCurrentCarID = "CurrentCarID";
inline constexpr Key kControlsHintDismissed = "ControlsHintDismissed";  // int: 1 once the first drive's hint was put away
inline constexpr Key kMiniMapHidden = "MiniMapHidden";  // int: 1 hides the driving HUD's minimap
inline constexpr Key kCash = "Cash";  // int: cash wallet
inline constexpr Key kDiamond = "Diamond";  // int: diamond wallet
inline constexpr Key kLevelPoint = "LevelPoint";  // int: level points earned
inline constexpr Key kCup = "Cup";  // int: cups earned
inline constexpr Key kCurrentEventLevel = "CurrentEventLevel";  // int: league reached, 0–10
inline constexpr Key kTotalWin = "TotalWin";  // int: events won
inline constexpr Key kTotalLose = "TotalLose";  // int: events lost
inline constexpr Key kZeroStakeVideoDay = "ZeroStakeVideoDay";  // int: the day the bet page's video last waived a stake
// int: events completed
inline constexpr Key kCurrentCompletedEventCount = "CurrentCompletedEventCount";
inline constexpr Key kDriveKM = "DriveKM";  // float: kilometres driven, all cars
// int: 0 low, 1 medium, 2 high
inline constexpr Key kCurrentGraphicsLevel = "CurrentGraphicsLevel";
// int: 0 arrows, 1 wheel, 2 tilt
inline constexpr Key kCurrentControllerType = "CurrentControllerType";
// int: 0 automatic, 1 manual
inline constexpr Key kCurrentGearShiftingType = "CurrentGearShiftingType";
inline constexpr Key kDistanceUnit = "DistanceUnit";  // string: "KM" or "Mile"
inline constexpr Key kAudioVolume = "AudioVolume";  // float: master volume 0–1
// float: chase-camera distance factor
inline constexpr Key kCarViewDistanceMultiplier = "CarViewDistanceMultiplier";
inline constexpr Key kArrowSensitivity = "ArrowSensitivity";  // float: sensitivity offset
// float: sensitivity offset
inline constexpr Key kSteeringWheelSensitivity = "SteeringWheelSensitivity";
inline constexpr Key kTiltSensitivity = "TiltSensitivity";  // float: sensitivity offset
// float: share 0–1 of the camera's jolt at a crash (1 when never stored)
inline constexpr Key kCameraShake = "CameraShake";
inline constexpr Key kGuiSizeMultiplier = "GuiSizeMultiplier";  // float: control size offset
inline constexpr Key kMainGarageOpenedNew = "MainGarageOpenedNew";  // int: garage openings
inline constexpr Key kLastMap = "LastMap";  // string: id of the last map selected
inline constexpr Key kAcceptPrivacyPolicy = "AcceptPrivacyPolicy";  // int: 1 once accepted
inline constexpr Key kGDPR = "GDPR";  // int: 1 once the consent panel was answered
// int: the consent answer itself: 1 personalised offers allowed, 0 declined (read with kGDPR)
inline constexpr Key kGDPRAccepted = "GDPRAccepted";
inline constexpr Key kRewardedVideosOff = "RewardedVideosOff";  // int: 1 hides every video offer
inline constexpr Key kGhostsOff = "GhostsOff";  // int: 1 hides the ghost of the best Time Trial run
// int: 1 once the follow reward was paid
inline constexpr Key kInstagramFollowed = "InstagramFollowed";
inline constexpr Key kBankOpened = "BankOpened";  // int: 1 once the bank was opened
inline constexpr Key kDeniedPermission = "DeniedPermission";  // int: storage permission denials
inline constexpr Key kCurrentPlayerName = "CurrentPlayerName";  // string: never written, reads ""
// clang-format on

// ---------------------------------------------------------------------------------------------
// 3. Composite keys
// ---------------------------------------------------------------------------------------------

// prefix + name (prefix is the current player name, "").
std::string Player(std::string_view prefix, std::string_view name);
// carId + name, e.g. Car("010", kCurrentBodyColor) == "010CurrentBodyColor".
std::string Car(std::string_view car_id, std::string_view name);
// int: 1 = the player owns the car. The key is the car id itself.
std::string Ownership(std::string_view car_id);
// int: 1 = map unlocked. "Map" + map id.
std::string Map(std::string_view map_id);
// int: "Map" + map id + "BestScore".
std::string MapBestScore(std::string_view map_id);
// float: "Map" + map id + "TotalDrift".
std::string MapTotalDrift(std::string_view map_id);
// int: times completed. type + "Level" + number, e.g. Event("TimeTrial", "3") == "TimeTrialLevel3".
std::string Event(std::string_view type, std::string_view number);
std::string Event(std::string_view type, int number);
// string: a Time Trial's best run at a level, its ghost record (gameplay/ghosts/ghost_codec.h) as
// Base64 text. "Ghost" + type + number + "Level" + level, e.g. Ghost("TimeTrial", "3", 0) ==
// "GhostTimeTrial3Level0".
std::string Ghost(std::string_view type, std::string_view number, int level);
// int: prefix + league + "SpeedCamera" + event + "LowerSpeed".
std::string SpeedCameraLowerSpeed(std::string_view prefix, std::string_view league_number,
                                  std::string_view event_number);
std::string SpeedCameraLowerSpeed(std::string_view prefix, int league_number, int event_number);
// int: 1 = picked up. prefix + item type + item id.
std::string Collectible(std::string_view prefix, std::string_view item_type, std::string_view item_id);
// int: 1 = picked up. prefix + "DiamondCollected" + diamond id.
std::string DiamondCollected(std::string_view prefix, std::string_view diamond_id);

// ---------------------------------------------------------------------------------------------
// 4. Per-car names
// ---------------------------------------------------------------------------------------------

// clang-format off
inline constexpr Key kCurrentSpoilerID = "CurrentSpoilerID";  // string: part id
inline constexpr Key kCurrentRoofScoopID = "CurrentRoofScoopID";  // string: part id
inline constexpr Key kCurrentHoodID = "CurrentHoodID";  // string: part id (written by the parts chooser)
inline constexpr Key kCurrentTireSizeID = "CurrentTireSizeID";  // string: "010"–"070"
inline constexpr Key kCurrentTireType = "CurrentTireType";  // string: tyre model folder
inline constexpr Key kCurrentRimID = "CurrentRimID";  // string: rim model id
inline constexpr Key kCurrentTireSideID = "CurrentTireSideID";  // string: sidewall id
inline constexpr Key kCurrentBodyColor = "CurrentBodyColor";  // colour
inline constexpr Key kCurrentHoodColor = "CurrentHoodColor";  // colour
inline constexpr Key kCurrentRoofColor = "CurrentRoofColor";  // colour
inline constexpr Key kCurrentSpoilerColor = "CurrentSpoilerColor";  // colour
inline constexpr Key kCurrentCaliperColor = "CurrentCaliperColor";  // colour
inline constexpr Key kCurrentRimColor = "CurrentRimColor";  // colour
inline constexpr Key kCurrentWindowColor = "CurrentWindowColor";  // colour: tint
inline constexpr Key kCurrentBodySoftness = "CurrentBodySoftness";  // float: gloss 0–1
inline constexpr Key kCurrentHoodSoftness = "CurrentHoodSoftness";  // float: gloss 0–1
inline constexpr Key kCurrentRoofSoftness = "CurrentRoofSoftness";  // float: gloss 0–1
inline constexpr Key kCurrentSpoilerSoftness = "CurrentSpoilerSoftness";  // float: gloss 0–1
inline constexpr Key kCurrentCaliperSoftness = "CurrentCaliperSoftness";  // float: gloss 0–1
inline constexpr Key kCurrentBodyMetallic = "CurrentBodyMetallic";  // float: metalness 0–1
inline constexpr Key kCurrentHoodMetallic = "CurrentHoodMetallic";  // float: metalness 0–1
inline constexpr Key kCurrentRoofMetallic = "CurrentRoofMetallic";  // float: metalness 0–1
inline constexpr Key kCurrentSpoilerMetallic = "CurrentSpoilerMetallic";  // float: metalness 0–1
inline constexpr Key kCurrentCaliperMetallic = "CurrentCaliperMetallic";  // float: metalness 0–1
inline constexpr Key kCurrentRimSoftness = "CurrentRimSoftness";  // float: rim gloss
inline constexpr Key kCurrentRimMetallic = "CurrentRimMetallic";  // float: rim metalness
// string: "Plain", "Colorful", "Camouflage"
inline constexpr Key kCurrentVinylType = "CurrentVinylType";
inline constexpr Key kCurrentVinylName = "CurrentVinylName";  // string: texture in the family
inline constexpr Key kCurrentVinylColor = "CurrentVinylColor";  // colour
inline constexpr Key kCurrentWindowStickerID = "CurrentWindowStickerID";  // string
inline constexpr Key kCurrentWindowStickerType = "CurrentWindowStickerType";  // string
inline constexpr Key kCurrentWindowStickerColor = "CurrentWindowStickerColor";  // colour
inline constexpr Key kCarLedEnabled = "CarLedEnabled";  // int: 1 once underglow LEDs are fitted
inline constexpr Key kCurrentCarLedColor = "CurrentCarLedColor";  // colour
inline constexpr Key kCurrentBuildType = "CurrentBuildType";  // string: build class
inline constexpr Key kCurrentWeight = "CurrentWeight";  // float: car weight
// float: suspension travel
inline constexpr Key kCurrentSuspensionHeightValue = "CurrentSuspensionHeightValue";
inline constexpr Key kCurrentCamberValue = "CurrentCamberValue";  // float: wheel camber
// float: stock chase-camera distance
inline constexpr Key kStockCarViewDistance = "StockCarViewDistance";
// float: level-point multiplier
inline constexpr Key kCurrentCarPointMultiplier = "CurrentCarPointMultiplier";
// float: attraction bonus, percent
inline constexpr Key kCurrentCarAttraction = "CurrentCarAttraction";
inline constexpr Key kCurrentEngineLevel = "CurrentEngineLevel";  // int: upgrade level
inline constexpr Key kCurrentTransmissionLevel = "CurrentTransmissionLevel";  // int: upgrade level
inline constexpr Key kCurrentTurboLevel = "CurrentTurboLevel";  // int: upgrade level
inline constexpr Key kCurrentTireLevel = "CurrentTireLevel";  // int: upgrade level
inline constexpr Key kCurrentSuspensionLevel = "CurrentSuspensionLevel";  // int: upgrade level
inline constexpr Key kCurrentNitroLevel = "CurrentNitroLevel";  // int: upgrade level
inline constexpr Key kTotalDrive = "TotalDrive";  // float: km driven with the car
inline constexpr Key kTotalDrift = "TotalDrift";  // float: km drifted
inline constexpr Key kTotalJump = "TotalJump";  // float: km jumped
inline constexpr Key kBestDrift = "BestDrift";  // float: best drift score
inline constexpr Key kBestJump = "BestJump";  // float: best jump score
inline constexpr Key kRaceBestLap = "RaceBestLap";  // float: best circuit lap, seconds (0: none yet)
inline constexpr Key kRaceBestPosition = "RaceBestPosition";  // int: best finish, 1-4 (0: none yet)
// clang-format on

// ---------------------------------------------------------------------------------------------
// 5. Event types
// ---------------------------------------------------------------------------------------------

inline constexpr Key kTimeTrial = "TimeTrial";
inline constexpr Key kParkour = "Parkour";
inline constexpr Key kSpeedCamera = "SpeedCamera";
inline constexpr Key kDriftExtreme = "DriftExtreme";
inline constexpr Key kJumpX = "JumpX";
inline constexpr Key kStreetShow = "StreetShow";

// ---------------------------------------------------------------------------------------------
// 6. Lists
// ---------------------------------------------------------------------------------------------

std::span<const KeyInfo> GlobalKeys();           // section 2, in table order
std::span<const KeyInfo> PerCarNames();          // section 4, in table order
std::span<const std::string_view> EventTypes();  // section 5

}  // namespace redline::keys
