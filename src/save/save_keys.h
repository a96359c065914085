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

inline constexpr std::string_view kGameStatus = "GameStatus";                  // int: 1 after first launch
inline constexpr std::string_view kCurrentCarID = "CurrentCarID";              // string: "010"
inline constexpr std::string_view kCash = "Cash";                              // int
inline constexpr std::string_view kDiamond = "Diamond";                        // int
inline constexpr std::string_view kLevelPoint = "LevelPoint";                  // int
inline constexpr std::string_view kCup = "Cup";                                // int
inline constexpr std::string_view kCurrentEventLevel = "CurrentEventLevel";    // int: league 0–10
inline constexpr std::string_view kTotalWin = "TotalWin";                      // int
inline constexpr std::string_view kTotalLose = "TotalLose";                    // int
inline constexpr std::string_view kCurrentCompletedEventCount = "CurrentCompletedEventCount";  // int
inline constexpr std::string_view kDriveKM = "DriveKM";                        // float: kilometres
inline constexpr std::string_view kCurrentGraphicsLevel = "CurrentGraphicsLevel";      // int: 0–2
inline constexpr std::string_view kCurrentControllerType = "CurrentControllerType";    // int: 0–2
inline constexpr std::string_view kCurrentGearShiftingType = "CurrentGearShiftingType";  // int: 0/1
inline constexpr std::string_view kDistanceUnit = "DistanceUnit";              // string: "KM"/"Mile"
inline constexpr std::string_view kAudioVolume = "AudioVolume";                // float: 0–1
inline constexpr std::string_view kCarViewDistanceMultiplier = "CarViewDistanceMultiplier";  // float
inline constexpr std::string_view kArrowSensitivity = "ArrowSensitivity";      // float
inline constexpr std::string_view kSteeringWheelSensitivity = "SteeringWheelSensitivity";  // float
inline constexpr std::string_view kTiltSensitivity = "TiltSensitivity";        // float
inline constexpr std::string_view kGuiSizeMultiplier = "GuiSizeMultiplier";    // float
inline constexpr std::string_view kMainGarageOpenedNew = "MainGarageOpenedNew";  // int: openings
inline constexpr std::string_view kLastMap = "LastMap";                        // string: map id
inline constexpr std::string_view kAcceptPrivacyPolicy = "AcceptPrivacyPolicy";  // int: 0/1
inline constexpr std::string_view kGDPR = "GDPR";                              // int: 0/1
inline constexpr std::string_view kInstagramFollowed = "InstagramFollowed";    // int: 0/1
inline constexpr std::string_view kBankOpened = "BankOpened";                  // int: 0/1
inline constexpr std::string_view kDeniedPermission = "DeniedPermission";      // int: count
// Never written: some readers build the player prefix from it, and it reads as "".
inline constexpr std::string_view kCurrentPlayerName = "CurrentPlayerName";    // string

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

inline constexpr std::string_view kCurrentSpoilerID = "CurrentSpoilerID";            // string
inline constexpr std::string_view kCurrentRoofScoopID = "CurrentRoofScoopID";        // string
inline constexpr std::string_view kCurrentHoodID = "CurrentHoodID";                  // string
inline constexpr std::string_view kCurrentTireSizeID = "CurrentTireSizeID";          // string
inline constexpr std::string_view kCurrentTireType = "CurrentTireType";              // string
inline constexpr std::string_view kCurrentRimID = "CurrentRimID";                    // string
inline constexpr std::string_view kCurrentTireSideID = "CurrentTireSideID";          // string
inline constexpr std::string_view kCurrentBodyColor = "CurrentBodyColor";            // colour
inline constexpr std::string_view kCurrentHoodColor = "CurrentHoodColor";            // colour
inline constexpr std::string_view kCurrentRoofColor = "CurrentRoofColor";            // colour
inline constexpr std::string_view kCurrentSpoilerColor = "CurrentSpoilerColor";      // colour
inline constexpr std::string_view kCurrentCaliperColor = "CurrentCaliperColor";      // colour
inline constexpr std::string_view kCurrentRimColor = "CurrentRimColor";              // colour
inline constexpr std::string_view kCurrentWindowColor = "CurrentWindowColor";        // colour
inline constexpr std::string_view kCurrentBodySoftness = "CurrentBodySoftness";      // float: gloss
inline constexpr std::string_view kCurrentHoodSoftness = "CurrentHoodSoftness";      // float
inline constexpr std::string_view kCurrentRoofSoftness = "CurrentRoofSoftness";      // float
inline constexpr std::string_view kCurrentSpoilerSoftness = "CurrentSpoilerSoftness";  // float
inline constexpr std::string_view kCurrentCaliperSoftness = "CurrentCaliperSoftness";  // float
inline constexpr std::string_view kCurrentBodyMetallic = "CurrentBodyMetallic";      // float: metalness
inline constexpr std::string_view kCurrentHoodMetallic = "CurrentHoodMetallic";      // float
inline constexpr std::string_view kCurrentRoofMetallic = "CurrentRoofMetallic";      // float
inline constexpr std::string_view kCurrentSpoilerMetallic = "CurrentSpoilerMetallic";  // float
inline constexpr std::string_view kCurrentCaliperMetallic = "CurrentCaliperMetallic";  // float
inline constexpr std::string_view kCurrentRimSoftness = "CurrentRimSoftness";        // float
inline constexpr std::string_view kCurrentRimMetallic = "CurrentRimMetallic";        // float
inline constexpr std::string_view kCurrentVinylType = "CurrentVinylType";            // string
inline constexpr std::string_view kCurrentVinylName = "CurrentVinylName";            // string
inline constexpr std::string_view kCurrentVinylColor = "CurrentVinylColor";          // colour
inline constexpr std::string_view kCurrentWindowStickerID = "CurrentWindowStickerID";      // string
inline constexpr std::string_view kCurrentWindowStickerType = "CurrentWindowStickerType";  // string
inline constexpr std::string_view kCurrentWindowStickerColor = "CurrentWindowStickerColor";  // colour
inline constexpr std::string_view kCarLedEnabled = "CarLedEnabled";                  // int: 0/1
inline constexpr std::string_view kCurrentCarLedColor = "CurrentCarLedColor";        // colour
inline constexpr std::string_view kCurrentBuildType = "CurrentBuildType";            // string
inline constexpr std::string_view kCurrentWeight = "CurrentWeight";                  // float
inline constexpr std::string_view kCurrentSuspensionHeightValue = "CurrentSuspensionHeightValue";  // float
inline constexpr std::string_view kCurrentCamberValue = "CurrentCamberValue";        // float
inline constexpr std::string_view kStockCarViewDistance = "StockCarViewDistance";    // float
inline constexpr std::string_view kCurrentCarPointMultiplier = "CurrentCarPointMultiplier";  // float
inline constexpr std::string_view kCurrentCarAttraction = "CurrentCarAttraction";    // float: percent
inline constexpr std::string_view kCurrentEngineLevel = "CurrentEngineLevel";        // int
inline constexpr std::string_view kCurrentTransmissionLevel = "CurrentTransmissionLevel";  // int
inline constexpr std::string_view kCurrentTurboLevel = "CurrentTurboLevel";          // int
inline constexpr std::string_view kCurrentTireLevel = "CurrentTireLevel";            // int
inline constexpr std::string_view kCurrentSuspensionLevel = "CurrentSuspensionLevel";  // int
inline constexpr std::string_view kCurrentNitroLevel = "CurrentNitroLevel";          // int
inline constexpr std::string_view kTotalDrive = "TotalDrive";                        // float: km
inline constexpr std::string_view kTotalDrift = "TotalDrift";                        // float: km
inline constexpr std::string_view kTotalJump = "TotalJump";                          // float: km
inline constexpr std::string_view kBestDrift = "BestDrift";                          // float: score
inline constexpr std::string_view kBestJump = "BestJump";                            // float: score

// ---------------------------------------------------------------------------------------------
// 5. Event types
// ---------------------------------------------------------------------------------------------

inline constexpr std::string_view kTimeTrial = "TimeTrial";
inline constexpr std::string_view kParkour = "Parkour";
inline constexpr std::string_view kSpeedCamera = "SpeedCamera";
inline constexpr std::string_view kDriftExtreme = "DriftExtreme";
inline constexpr std::string_view kJumpX = "JumpX";
inline constexpr std::string_view kStreetShow = "StreetShow";

// ---------------------------------------------------------------------------------------------
// 6. Lists
// ---------------------------------------------------------------------------------------------

std::span<const KeyInfo> GlobalKeys();     // section 2, in table order
std::span<const KeyInfo> PerCarNames();    // section 4, in table order
std::span<const std::string_view> EventTypes();  // section 5

}  // namespace redline::keys
