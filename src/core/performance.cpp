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

// Every key is built from currentCarID, so the id must be set before this runs.
void TheManager::GetCurrentPerformanceValues() {
  auto level = [](std::string_view name) { return SaveData::GetInt(keys::Car(currentCar.currentCarID, name)); };
  currentCar.currentEngineLevel = level(keys::kCurrentEngineLevel);
  currentCar.currentTransmissionLevel = level(keys::kCurrentTransmissionLevel);
  currentCar.currentTurboLevel = level(keys::kCurrentTurboLevel);
  currentCar.currentTireLevel = level(keys::kCurrentTireLevel);
  currentCar.currentSuspensionLevel = level(keys::kCurrentSuspensionLevel);
  currentCar.currentNitroLevel = level(keys::kCurrentNitroLevel);
}

// Overwrites the five base values that GetPerformanceValues then adds to, which also clears the
// upgrades added by an earlier round.
void TheManager::GetStockPerformanceValues() {
  auto tmpl = rl::Engine::Get().resources().Load<rl::Template>("CarPrefabs/" + currentCar.currentCarID + "_Car");
  const StockCarProperties* scp = tmpl ? tmpl->GetComponent<StockCarProperties>() : nullptr;
  if (!scp) {
    rl::LogError("GetStockPerformanceValues: no car template for car \"" + currentCar.currentCarID + "\"");
    // Zeroed so that a failed load does not leave the previous car's figures to be upgraded and
    // shown as this car's.
    perf.engineTorqueToSet = perf.maxSpeedToSet = perf.steerHelperToSet = perf.gearDelayToSet = perf.currentOffroadAbility = 0;
    return;
  }
  perf.engineTorqueToSet = scp->stockTorque;
  perf.maxSpeedToSet = scp->stockTopSpeed;
  perf.steerHelperToSet = scp->stockHandling;
  perf.gearDelayToSet = scp->stockGearDelay;
  perf.currentOffroadAbility = scp->stockOffroadAbility;
}

// Adds the upgrades on top of what perf already holds. GetStockPerformanceValues must run before
// each call, or the same upgrades are counted twice.
void TheManager::GetPerformanceValues() {
  GetCurrentPerformanceValues();
  const float E = float(currentCar.currentEngineLevel), T = float(currentCar.currentTransmissionLevel), U = float(currentCar.currentTurboLevel),
              R = float(currentCar.currentTireLevel), S = float(currentCar.currentSuspensionLevel), N = float(currentCar.currentNitroLevel);
  // Engine and turbo both raise torque and top speed: from stock 300 and 180, engine level 5 and
  // turbo level 2 give 300 + 450 + 80 = 830 and 180 + 15 + 4 = 199.
  perf.engineTorqueToSet += 90 * E;
  perf.maxSpeedToSet += 3 * E;
  perf.maxSpeedToSet += 2 * U;
  // A higher transmission level shortens the shift: level 6 takes 0.2 s off, so 0.4 becomes 0.2.
  perf.gearDelayToSet += T / -30.f;
  perf.maxSpeedToSet += T;
  perf.transmissionBarMultiplier = 0.01f * T;
  perf.turboToSet = U / 14.f;
  perf.engineTorqueToSet += 40 * U;
  perf.steerHelperToSet += S / 70.f + R / 60.f + T / 60.f;
  perf.currentOffroadAbility += R / 15.f + S / 25.f + T / 20.f;
  perf.extraNosToSet = N / 40.f;
}

// Starts again from the stock values, so repeated calls give the same bars. It changes only perf
// and leaves the car's controller alone.
void TheManager::GetNormalizedPerformanceValues(bool /*getRealStockValues*/) {
  GetStockPerformanceValues();
  GetPerformanceValues();
  // A top speed of 350 with nitro level 10 gives 200 / 400 + 10 / 50 = 0.7. The bars are not
  // clamped here.
  perf.normalizedTorque = (perf.maxSpeedToSet - 150) / 400 + float(currentCar.currentNitroLevel) / 50;
  perf.normalizedHandling = perf.steerHelperToSet / 1.5f + perf.transmissionBarMultiplier;
  perf.normalizedOffroad = (perf.currentOffroadAbility - 0.8f) / 6;
}

float TheManager::NosTankFor(int nitroLevel) { return nitroLevel >= 15 ? 300.f : nitroLevel >= 8 ? 200.f : 100.f; }

// Works out perf even when no car is built; only the part that writes to the controller is skipped
// then.
void TheManager::SetCarPerformance() {
  GetStockPerformanceValues();
  GetPerformanceValues();
  perf.maxNosTank = NosTankFor(currentCar.currentNitroLevel);
  rl::VehicleController* car = handles.carController.get();
  if (!car) {
    rl::LogError("SetCarPerformance: no car controller to set");
    return;
  }
  // The controller gets scaled-down figures while perf keeps the full ones: 840 becomes 600 here,
  // and a top speed of 240 becomes 200.
  car->maxEngineTorque = perf.engineTorqueToSet / 1.4f;
  car->maxSpeed = perf.maxSpeedToSet / 1.2f;
  // Clamped for the controller only, so the handling bar can still grow after the steering help
  // has reached 1.
  car->steerHelperLinearVelStrength = std::clamp(perf.steerHelperToSet, 0.f, 1.f);
  car->gearShiftingDelay = perf.gearDelayToSet;
  // Taken over only when there is a car, whereas extraNosToSet changes on each
  // GetPerformanceValues, including those made for the bars.
  perf.extraNos = perf.extraNosToSet;
  car->turboLevelMultiplier = perf.turboToSet;
  car->brakeTorque = 6000;
  car->useTurbo = currentCar.currentTurboLevel >= 1;
  car->useNOS = currentCar.currentNitroLevel >= 1;
  car->maxNoS = perf.maxNosTank;
  rl::GameObject* carObj = handles.carObject.get();
  const CarKeeper* keeper = carObj ? carObj->GetComponent<CarKeeper>() : nullptr;
  if (keeper && keeper->updateEnginePitch) {
    // The sign is tested before the cast, because a negative level would turn into a huge size_t.
    // A level outside the table leaves the controller's pitch as it was.
    if (currentCar.currentEngineLevel >= 0 && size_t(currentCar.currentEngineLevel) < keeper->enginePitch.size()) {
      car->maxEngineSoundPitch = keeper->enginePitch[currentCar.currentEngineLevel];
    } else {
      rl::LogError("SetCarPerformance: car \"" + currentCar.currentCarID + "\" has no engine pitch for engine level " +
                   std::to_string(currentCar.currentEngineLevel));
    }
  }
  car->maxEngineSoundVolume = 1;
  car->wheelDrive = rl::WheelDrive::All;
}

}  // namespace redline
