// save_keys.cpp — builders of the composite save keys and the lists of fixed names.
#include "save/save_keys.h"

#include <array>

namespace redline::keys {

namespace {

// Builds save keys by gluing parts together, and lists the fixed names with the kind of value
// stored under them. Most builders hand their parts to Join, and the overloads taking numbers turn
// them into decimal text first. The results are owned strings, so the views passed in need to live
// only for the call. The lists are constant tables handed out as spans. Changing a literal or the
// order of parts here changes the key, and values saved under the old key are no longer found.
std::string Join(std::initializer_list<std::string_view> parts) {
  // The lengths are summed first so that the text is built with a single reservation.
  std::size_t size = 0;
  for (std::string_view p : parts) size += p.size();
  std::string out;
  out.reserve(size);
  for (std::string_view p : parts) out.append(p);
  return out;
}

// The array's size is deduced from its entries, so a row can be added without changing a count.
// The kind tells a reader of the list which typed getter of SaveData fits the name.
constexpr std::array kGlobalKeys = {
    KeyInfo{kGameStatus, Kind::Int},
    KeyInfo{kCurrentCarID, Kind::String},
    KeyInfo{kCash, Kind::Int},
    KeyInfo{kDiamond, Kind::Int},
    KeyInfo{kLevelPoint, Kind::Int},
    KeyInfo{kCup, Kind::Int},
    KeyInfo{kCurrentEventLevel, Kind::Int},
    KeyInfo{kTotalWin, Kind::Int},
    KeyInfo{kTotalLose, Kind::Int},
    KeyInfo{kCurrentCompletedEventCount, Kind::Int},
    KeyInfo{kDriveKM, Kind::Float},
    KeyInfo{kCurrentGraphicsLevel, Kind::Int},
    KeyInfo{kCurrentControllerType, Kind::Int},
    KeyInfo{kCurrentGearShiftingType, Kind::Int},
    KeyInfo{kDistanceUnit, Kind::String},
    KeyInfo{kAudioVolume, Kind::Float},
    KeyInfo{kCarViewDistanceMultiplier, Kind::Float},
    KeyInfo{kArrowSensitivity, Kind::Float},
    KeyInfo{kSteeringWheelSensitivity, Kind::Float},
    KeyInfo{kTiltSensitivity, Kind::Float},
    KeyInfo{kCameraShake, Kind::Float},
    KeyInfo{kGuiSizeMultiplier, Kind::Float},
    KeyInfo{kMainGarageOpenedNew, Kind::Int},
    KeyInfo{kLastMap, Kind::String},
    KeyInfo{kAcceptPrivacyPolicy, Kind::Int},
    KeyInfo{kGDPR, Kind::Int},
    KeyInfo{kGDPRAccepted, Kind::Int},
    KeyInfo{kRewardedVideosOff, Kind::Int},
    KeyInfo{kGhostsOff, Kind::Int},
    KeyInfo{kInstagramFollowed, Kind::Int},
    KeyInfo{kBankOpened, Kind::Int},
    KeyInfo{kDeniedPermission, Kind::Int},
    KeyInfo{kControlsHintDismissed, Kind::Int},
    KeyInfo{kMiniMapHidden, Kind::Int},
    KeyInfo{kCurrentPlayerName, Kind::String},
};

// These names are not keys by themselves: a car id has to go in front, as Car() does. "010" with
// kCurrentRimID gives "010CurrentRimID". Names of Kind::Color are stored as strings holding the
// codec's text.
constexpr std::array kPerCarNames = {
    KeyInfo{kCurrentSpoilerID, Kind::String},
    KeyInfo{kCurrentRoofScoopID, Kind::String},
    KeyInfo{kCurrentHoodID, Kind::String},
    KeyInfo{kCurrentTireSizeID, Kind::String},
    KeyInfo{kCurrentTireType, Kind::String},
    KeyInfo{kCurrentRimID, Kind::String},
    KeyInfo{kCurrentTireSideID, Kind::String},
    KeyInfo{kCurrentBodyColor, Kind::Color},
    KeyInfo{kCurrentHoodColor, Kind::Color},
    KeyInfo{kCurrentRoofColor, Kind::Color},
    KeyInfo{kCurrentSpoilerColor, Kind::Color},
    KeyInfo{kCurrentCaliperColor, Kind::Color},
    KeyInfo{kCurrentRimColor, Kind::Color},
    KeyInfo{kCurrentWindowColor, Kind::Color},
    KeyInfo{kCurrentBodySoftness, Kind::Float},
    KeyInfo{kCurrentHoodSoftness, Kind::Float},
    KeyInfo{kCurrentRoofSoftness, Kind::Float},
    KeyInfo{kCurrentSpoilerSoftness, Kind::Float},
    KeyInfo{kCurrentCaliperSoftness, Kind::Float},
    KeyInfo{kCurrentBodyMetallic, Kind::Float},
    KeyInfo{kCurrentHoodMetallic, Kind::Float},
    KeyInfo{kCurrentRoofMetallic, Kind::Float},
    KeyInfo{kCurrentSpoilerMetallic, Kind::Float},
    KeyInfo{kCurrentCaliperMetallic, Kind::Float},
    KeyInfo{kCurrentRimSoftness, Kind::Float},
    KeyInfo{kCurrentRimMetallic, Kind::Float},
    KeyInfo{kCurrentVinylType, Kind::String},
    KeyInfo{kCurrentVinylName, Kind::String},
    KeyInfo{kCurrentVinylColor, Kind::Color},
    KeyInfo{kCurrentWindowStickerID, Kind::String},
    KeyInfo{kCurrentWindowStickerType, Kind::String},
    KeyInfo{kCurrentWindowStickerColor, Kind::Color},
    KeyInfo{kCarLedEnabled, Kind::Int},
    KeyInfo{kCurrentCarLedColor, Kind::Color},
    KeyInfo{kCurrentBuildType, Kind::String},
    KeyInfo{kCurrentWeight, Kind::Float},
    KeyInfo{kCurrentSuspensionHeightValue, Kind::Float},
    KeyInfo{kCurrentCamberValue, Kind::Float},
    KeyInfo{kStockCarViewDistance, Kind::Float},
    KeyInfo{kCurrentCarPointMultiplier, Kind::Float},
    KeyInfo{kCurrentCarAttraction, Kind::Float},
    KeyInfo{kCurrentEngineLevel, Kind::Int},
    KeyInfo{kCurrentTransmissionLevel, Kind::Int},
    KeyInfo{kCurrentTurboLevel, Kind::Int},
    KeyInfo{kCurrentTireLevel, Kind::Int},
    KeyInfo{kCurrentSuspensionLevel, Kind::Int},
    KeyInfo{kCurrentNitroLevel, Kind::Int},
    KeyInfo{kTotalDrive, Kind::Float},
    KeyInfo{kTotalDrift, Kind::Float},
    KeyInfo{kTotalJump, Kind::Float},
    KeyInfo{kBestDrift, Kind::Float},
    KeyInfo{kBestJump, Kind::Float},
    KeyInfo{kRaceBestLap, Kind::Float},
    KeyInfo{kRaceBestPosition, Kind::Int},
};

// The same names serve as the type part of Event() keys, so renaming one also moves the saved
// completion counts.
constexpr std::array kEventTypes = {kTimeTrial, kParkour, kSpeedCamera, kDriftExtreme, kJumpX, kStreetShow};

}  // namespace

// With an empty prefix the result equals the name, so Player("", kCash) is "Cash", the same key as
// the global one.
std::string Player(std::string_view prefix, std::string_view name) { return Join({prefix, name}); }

// Nothing separates the id from the name, so the id must be passed exactly as it was when saving:
// "10" and "010" lead to different keys.
std::string Car(std::string_view car_id, std::string_view name) { return Join({car_id, name}); }

// The bare id cannot clash with the per-car keys, because those have a name appended to it.
std::string Ownership(std::string_view car_id) { return std::string(car_id); }

// Map("2") gives "Map2"; the two builders below extend that same text with a suffix.
std::string Map(std::string_view map_id) { return Join({"Map", map_id}); }

std::string MapBestScore(std::string_view map_id) { return Join({"Map", map_id, "BestScore"}); }

std::string MapTotalDrift(std::string_view map_id) { return Join({"Map", map_id, "TotalDrift"}); }

// The number and the level are both part of the key, so a separate record is kept for each level
// of the same event.
std::string Ghost(std::string_view type, std::string_view number, int level) {
  return "Ghost" + std::string(type) + std::string(number) + "Level" + std::to_string(level);
}

std::string Event(std::string_view type, std::string_view number) { return Join({type, "Level", number}); }

// The temporary text lives until the call returns, and the result owns its characters. Numbers are
// written without leading zeros: 3 becomes "3", so a caller passing text must not use "03" for the
// same event.
std::string Event(std::string_view type, int number) { return Event(type, std::to_string(number)); }

std::string SpeedCameraLowerSpeed(std::string_view prefix, std::string_view league_number,
                                  std::string_view event_number) {
  // An empty prefix, league "2" and event "5" give "2SpeedCamera5LowerSpeed".
  return Join({prefix, league_number, kSpeedCamera, event_number, "LowerSpeed"});
}

// Goes through the text overload, so both forms give the same key for the same league and event.
std::string SpeedCameraLowerSpeed(std::string_view prefix, int league_number, int event_number) {
  return SpeedCameraLowerSpeed(prefix, std::to_string(league_number), std::to_string(event_number));
}

// The type and the id are joined directly, so the pair has to be unique once joined: "A1" with "2"
// and "A" with "12" both give "A12".
std::string Collectible(std::string_view prefix, std::string_view item_type, std::string_view item_id) {
  return Join({prefix, item_type, item_id});
}

// Same layout as Collectible, with a fixed type text in the middle.
std::string DiamondCollected(std::string_view prefix, std::string_view diamond_id) {
  return Join({prefix, "DiamondCollected", diamond_id});
}

// The span refers to a table with static storage, so it stays valid for the whole run and callers
// need not copy it.
std::span<const KeyInfo> GlobalKeys() { return kGlobalKeys; }
std::span<const KeyInfo> PerCarNames() { return kPerCarNames; }
std::span<const std::string_view> EventTypes() { return kEventTypes; }

}  // namespace redline::keys
