// car_values.cpp — GetCurrentCarValues: the current car's level and stored part choices.
#include "core/stock_car_properties.h"
#include "core/the_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

// With getRealCarValues false the ID already in currentCar is kept, so another car than the saved
// one can be described. The ID has to be settled first, since the template path and the save keys
// below are built from it.
void TheManager::GetCurrentCarValues(bool getRealCarValues) {
  if (getRealCarValues) currentCar.currentCarID = SaveData::GetString(keys::kCurrentCarID);
  // The level is read from the template itself, so no car needs to be spawned.
  auto tmpl = rl::Engine::Get().resources().Load<rl::Template>("CarPrefabs/" + currentCar.currentCarID + "_Car");
  auto* scp = tmpl ? tmpl->GetComponent<StockCarProperties>() : nullptr;
  if (scp) {
    currentCar.currentCarLevel = scp->requiredLevel;
  } else {
    // Reached both when the template is missing and when it has no StockCarProperties. The level
    // becomes 0 and the stored part choices are still read.
    rl::LogError("GetCurrentCarValues: no car template for car \"" + currentCar.currentCarID + "\"");
    currentCar.currentCarLevel = 0;
  }
  currentCar.currentRimID = SaveData::GetString(keys::Car(currentCar.currentCarID, keys::kCurrentRimID));
  currentCar.currentTireSizeID = SaveData::GetString(keys::Car(currentCar.currentCarID, keys::kCurrentTireSizeID));
  currentCar.currentTireType = SaveData::GetString(keys::Car(currentCar.currentCarID, keys::kCurrentTireType));
  currentCar.currentVinylID = SaveData::GetString(keys::Car(currentCar.currentCarID, keys::kCurrentVinylName));
  currentCar.currentVinylType = SaveData::GetString(keys::Car(currentCar.currentCarID, keys::kCurrentVinylType));
}

}  // namespace redline
