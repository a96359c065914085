// menu_settings.cpp — the driving settings of the map: the distance unit.
// Operations: UseKM, UseMile, ApplyUnits.
//
// Distances and speeds inside the map are metres and km/h and the stored totals kilometres;
// only what is shown is multiplied by mileMultiplier. The vehicle controller takes the unit
// only when the map starts.
#include "core/the_manager.h"
#include "gameplay/menu_controller.h"
#include "platform/ui/label.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

namespace {
constexpr float kMilesPerKilometre = 0.621371f;
}  // namespace

void MenuController::UseKM() {
  SaveData::SetString(keys::Player(TheManager::currentPlayerName, keys::kDistanceUnit), "KM");
  ApplyUnits(false);
}

void MenuController::UseMile() {
  SaveData::SetString(keys::Player(TheManager::currentPlayerName, keys::kDistanceUnit), "Mile");
  ApplyUnits(true);
}

void MenuController::ApplyUnits(bool miles) {
  TheManager::currentSpeedUnit = miles ? "MPH" : "KPH";
  TheManager::currentDistanceUnit = miles ? "MI" : "KM";
  TheManager::mileMultiplier = miles ? kMilesPerKilometre : 1.f;
  mileMultiplier = TheManager::mileMultiplier;
  if (auto* unit = hud.speedUnitLabel.get()) unit->SetText(TheManager::currentSpeedUnit);
}

}  // namespace redline
