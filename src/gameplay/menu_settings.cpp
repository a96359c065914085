// menu_settings.cpp — the driving settings of the map: the distance unit.
// Operations: UseKM, UseMile (callable by name), ApplyUnits.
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

void MenuController::RegisterSettingsOperations() {
  Expose("UseKM", [this] { UseKM(); });
  Expose("UseMile", [this] { UseMile(); });
}

void MenuController::UseKM() {
  SaveData::SetString(keys::Player(TheManager::visit.currentPlayerName, keys::kDistanceUnit), "KM");
  ApplyUnits(false);
}

void MenuController::UseMile() {
  SaveData::SetString(keys::Player(TheManager::visit.currentPlayerName, keys::kDistanceUnit), "Mile");
  ApplyUnits(true);
}

void MenuController::ApplyUnits(bool miles) {
  TheManager::units.currentSpeedUnit = miles ? "MPH" : "KPH";
  TheManager::units.currentDistanceUnit = miles ? "MI" : "KM";
  TheManager::units.mileMultiplier = miles ? kMilesPerKilometre : 1.f;
  mileMultiplier = TheManager::units.mileMultiplier;
  if (auto* unit = hud.speedUnitLabel.get()) unit->SetText(TheManager::units.currentSpeedUnit);
}

}  // namespace redline
