// car_values.cpp — GetCurrentCarValues: the current car's level and stored part choices.
#include "core/stock_car_properties.h"
#include "core/the_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

void TheManager::GetCurrentCarValues(bool getRealCarValues) {
  if (getRealCarValues) currentCarID = SaveData::GetString(keys::kCurrentCarID);
  auto tmpl = rl::Engine::Get().resources().Load<rl::Template>("CarPrefabs/" + currentCarID + "_Car");
  auto* scp = tmpl ? tmpl->GetComponent<StockCarProperties>() : nullptr;
  if (scp) {
    currentCarLevel = scp->requiredLevel;
  } else {
    rl::LogError("GetCurrentCarValues: no car template for car \"" + currentCarID + "\"");
    currentCarLevel = 0;
  }
  currentRimID = SaveData::GetString(keys::Car(currentCarID, keys::kCurrentRimID));
  currentTireSizeID = SaveData::GetString(keys::Car(currentCarID, keys::kCurrentTireSizeID));
  currentTireType = SaveData::GetString(keys::Car(currentCarID, keys::kCurrentTireType));
  currentVinylID = SaveData::GetString(keys::Car(currentCarID, keys::kCurrentVinylName));
  currentVinylType = SaveData::GetString(keys::Car(currentCarID, keys::kCurrentVinylType));
}

}  // namespace redline
