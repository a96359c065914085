// performance.cpp — the car performance model: stock values from the car's template, upgrade
// effects from its stored levels, the garage's three bars, and the settings written into the
// vehicle controller.
// Operations: GetCurrentPerformanceValues, GetStockPerformanceValues, GetPerformanceValues,
// GetNormalizedPerformanceValues, SetCarPerformance.
#include <algorithm>

#include "core/car_keeper.h"
#include "core/stock_car_properties.h"
#include "core/the_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "platform/physics/vehicle_controller.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

void TheManager::GetCurrentPerformanceValues() {
  auto level = [](std::string_view name) { return SaveData::GetInt(keys::Car(currentCarID, name)); };
  currentEngineLevel = level(keys::kCurrentEngineLevel);
  currentTransmissionLevel = level(keys::kCurrentTransmissionLevel);
  currentTurboLevel = level(keys::kCurrentTurboLevel);
  currentTireLevel = level(keys::kCurrentTireLevel);
  currentSuspensionLevel = level(keys::kCurrentSuspensionLevel);
  currentNitroLevel = level(keys::kCurrentNitroLevel);
}

void TheManager::GetStockPerformanceValues() {
  auto tmpl = rl::Engine::Get().resources().Load<rl::Template>("CarPrefabs/" + currentCarID + "_Car");
  const StockCarProperties* scp = tmpl ? tmpl->GetComponent<StockCarProperties>() : nullptr;
  if (!scp) {
    rl::LogError("GetStockPerformanceValues: no car template for car \"" + currentCarID + "\"");
    engineTorqueToSet = maxSpeedToSet = steerHelperToSet = gearDelayToSet = currentOffroadAbility = 0;
    return;
  }
  engineTorqueToSet = scp->stockTorque;
  maxSpeedToSet = scp->stockTopSpeed;
  steerHelperToSet = scp->stockHandling;
  gearDelayToSet = scp->stockGearDelay;
  currentOffroadAbility = scp->stockOffroadAbility;
}

void TheManager::GetPerformanceValues() {
  GetCurrentPerformanceValues();
  const float E = float(currentEngineLevel), T = float(currentTransmissionLevel), U = float(currentTurboLevel),
              R = float(currentTireLevel), S = float(currentSuspensionLevel), N = float(currentNitroLevel);
  engineTorqueToSet += 90 * E;
  maxSpeedToSet += 3 * E;
  maxSpeedToSet += 2 * U;
  gearDelayToSet += T / -30.f;
  maxSpeedToSet += T;
  transmissionBarMultiplier = 0.01f * T;
  turboToSet = U / 14.f;
  engineTorqueToSet += 40 * U;
  steerHelperToSet += S / 70.f + R / 60.f + T / 60.f;
  currentOffroadAbility += R / 15.f + S / 25.f + T / 20.f;
  extraNosToSet = N / 40.f;
}

void TheManager::GetNormalizedPerformanceValues(bool /*getRealStockValues*/) {
  GetStockPerformanceValues();
  GetPerformanceValues();
  normalizedTorque = (maxSpeedToSet - 150) / 400 + float(currentNitroLevel) / 50;
  normalizedHandling = steerHelperToSet / 1.5f + transmissionBarMultiplier;
  normalizedOffroad = (currentOffroadAbility - 0.8f) / 6;
}

float TheManager::NosTankFor(int nitroLevel) { return nitroLevel >= 15 ? 300.f : nitroLevel >= 8 ? 200.f : 100.f; }

void TheManager::SetCarPerformance() {
  GetStockPerformanceValues();
  GetPerformanceValues();
  maxNosTank = NosTankFor(currentNitroLevel);
  rl::VehicleController* car = carController.get();
  if (!car) {
    rl::LogError("SetCarPerformance: no car controller to set");
    return;
  }
  car->maxEngineTorque = engineTorqueToSet / 1.4f;
  car->maxSpeed = maxSpeedToSet / 1.2f;
  car->steerHelperLinearVelStrength = std::clamp(steerHelperToSet, 0.f, 1.f);
  car->gearShiftingDelay = gearDelayToSet;
  extraNos = extraNosToSet;
  car->turboLevelMultiplier = turboToSet;
  car->brakeTorque = 6000;
  car->useTurbo = currentTurboLevel >= 1;
  car->useNOS = currentNitroLevel >= 1;
  car->maxNoS = maxNosTank;
  rl::GameObject* carObj = carObject.get();
  const CarKeeper* keeper = carObj ? carObj->GetComponent<CarKeeper>() : nullptr;
  if (keeper && keeper->updateEnginePitch) {
    if (currentEngineLevel >= 0 && size_t(currentEngineLevel) < keeper->enginePitch.size()) {
      car->maxEngineSoundPitch = keeper->enginePitch[currentEngineLevel];
    } else {
      rl::LogError("SetCarPerformance: car \"" + currentCarID + "\" has no engine pitch for engine level " +
                   std::to_string(currentEngineLevel));
    }
  }
  car->maxEngineSoundVolume = 1;
  car->wheelDrive = rl::WheelDrive::All;
}

}  // namespace redline
