// player_settings.cpp — storing the player's settings and TheManager::units.
#include "core/player_settings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/the_manager.h"
#include "platform/device/device.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

namespace {
// The player's name is read at each call, so settings follow a change of player without any reset
// here.
std::string PlayerKey(keys::Key key) { return keys::Player(TheManager::visit.currentPlayerName, key); }

// Asks whether the key exists instead of testing the value, so a stored 0, such as a muted volume,
// is not mistaken for a missing setting.
float StoredOr(keys::Key key, float fallback) {
  const std::string k = PlayerKey(key);
  return SaveData::HasKey(k) ? SaveData::GetFloat(k) : fallback;
}
}  // namespace

// Changes only the units in memory. UseKM and UseMile also store the choice.
void PlayerSettings::SetUnits(bool miles) {
  TheManager::units.mileMultiplier = miles ? kMileFactor : 1.f;
  TheManager::units.currentSpeedUnit = miles ? "MPH" : "KPH";
  TheManager::units.currentDistanceUnit = miles ? "MI" : "KM";
}

void PlayerSettings::UseKM() {
  SaveData::SetString(PlayerKey(keys::kDistanceUnit), "KM");
  SetUnits(false);
}

void PlayerSettings::UseMile() {
  SaveData::SetString(PlayerKey(keys::kDistanceUnit), "Mile");
  SetUnits(true);
}

// Compares with the exact words that UseKM and UseMile store, which are not the shown labels:
// "Mile" is stored where "MI" is displayed. Anything else counts as no choice made.
std::optional<bool> PlayerSettings::StoredMiles() {
  const std::string unit = SaveData::GetString(PlayerKey(keys::kDistanceUnit));
  if (unit == "Mile") return true;
  if (unit == "KM") return false;
  return std::nullopt;
}

// Checks the range only, so it can return tilt on a device without an accelerometer;
// UsableController settles that case.
int PlayerSettings::Controller() {
  const int type = SaveData::GetInt(PlayerKey(keys::kCurrentControllerType));
  return type >= kArrows && type <= kTilt ? type : kArrows;
}

int PlayerSettings::UsableController(int type) {
  if (type < kArrows || type > kTilt) return kArrows;
  return type == kTilt && !rl::Device::hasAccelerometer() ? kArrows : type;
}

// An unknown type is stored as arrows and counts as success. Tilt without an accelerometer is
// refused, and the earlier stored choice stays.
bool PlayerSettings::SetController(int type) {
  if (type < kArrows || type > kTilt) type = kArrows;
  if (type == kTilt && !rl::Device::hasAccelerometer()) return false;
  SaveData::SetInt(PlayerKey(keys::kCurrentControllerType), type);
  return true;
}

float PlayerSettings::AudioVolume() { return StoredOr(keys::kAudioVolume, 1.f); }

void PlayerSettings::SetAudioVolume(float volume) { SaveData::SetFloat(PlayerKey(keys::kAudioVolume), volume); }

float PlayerSettings::ViewDistance() { return StoredOr(keys::kCarViewDistanceMultiplier, 1.f); }

void PlayerSettings::SetViewDistance(float multiplier) {
  SaveData::SetFloat(PlayerKey(keys::kCarViewDistanceMultiplier), multiplier);
}

namespace {
// The finite test comes first because std::clamp would let NaN through. NaN and infinities become
// 1, while 1.7 is cut to 1 and -0.2 to 0.
float ShareOrFull(float share) { return std::isfinite(share) ? std::clamp(share, 0.f, 1.f) : 1.f; }
}  // namespace

// Limited on reading as well as on storing, so a bad value already in the save data still comes
// out within 0..1.
float PlayerSettings::CameraShake() { return ShareOrFull(StoredOr(keys::kCameraShake, 1.f)); }

void PlayerSettings::SetCameraShake(float share) {
  SaveData::SetFloat(PlayerKey(keys::kCameraShake), ShareOrFull(share));
}

}  // namespace redline
