// performance.cpp — the car performance model: stock values from the car's template, upgrade
// effects from its stored levels, the garage's three bars, and the settings written into the
// vehicle controller.
// Operations: GetCurrentPerformanceValues, GetStockPerformanceValues, GetPerformanceValues, AddUpgradeEffects,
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
  auto level = [](std::string_view name) { return SaveData::GetInt(keys::Car(currentCar.currentCarID, name)); };
  currentCar.currentEngineLevel = level(keys::kCurrentEngineLevel);
  currentCar.currentTransmissionLevel = level(keys::kCurrentTransmissionLevel);
  currentCar.currentTurboLevel = level(keys::kCurrentTurboLevel);
  currentCar.currentTireLevel = level(keys::kCurrentTireLevel);
  currentCar.currentSuspensionLevel = level(keys::kCurrentSuspensionLevel);
  currentCar.currentNitroLevel = level(keys::kCurrentNitroLevel);
}

// Overwrites the base figures with the template's stock ones, which is what AddUpgradeEffects then
// adds to. Without a template they are zeroed, so the previous car's figures do not linger.
void TheManager::GetStockPerformanceValues() {
  auto tmpl = rl::Engine::Get().resources().Load<rl::Template>("CarPrefabs/" + currentCar.currentCarID + "_Car");
  const StockCarProperties* scp = tmpl ? tmpl->GetComponent<StockCarProperties>() : nullptr;
  if (!scp) {
    rl::LogError("GetStockPerformanceValues: no car template for car \"" + currentCar.currentCarID + "\"");
    perf.engineTorqueToSet = perf.maxSpeedToSet = perf.steerHelperToSet = perf.gearDelayToSet =
        perf.currentOffroadAbility = 0;
    return;
  }
  perf.engineTorqueToSet = scp->stockTorque;
  perf.maxSpeedToSet = scp->stockTopSpeed;
  perf.steerHelperToSet = scp->stockHandling;
  perf.gearDelayToSet = scp->stockGearDelay;
  perf.currentOffroadAbility = scp->stockOffroadAbility;
}

// Adds to whatever perf already holds. GetStockPerformanceValues has to run just before it, as
// both callers here do; a second call on its own would count the upgrades twice.
void TheManager::GetPerformanceValues() {
  GetCurrentPerformanceValues();
  AddUpgradeEffects(perf,
                    {currentCar.currentEngineLevel, currentCar.currentTransmissionLevel, currentCar.currentTurboLevel,
                     currentCar.currentTireLevel, currentCar.currentSuspensionLevel, currentCar.currentNitroLevel});
}

// Fields with a stock base are added to, while transmissionBarMultiplier, turboToSet and
// extraNosToSet have none and are assigned. Engine 5, turbo 2 and transmission 3 add 450 + 80 =
// 530 torque and 15 + 4 + 3 = 22 top speed.
void TheManager::AddUpgradeEffects(PerformanceValues& p, const UpgradeLevels& levels) {
  const float E = float(levels.engine), T = float(levels.transmission), U = float(levels.turbo), R = float(levels.tire),
              S = float(levels.suspension), N = float(levels.nitro);
  p.engineTorqueToSet += 90 * E;
  p.maxSpeedToSet += 3 * E;
  p.maxSpeedToSet += 2 * U;
  // Each transmission level shortens the delay by a thirtieth: level 3 takes off 0.1.
  p.gearDelayToSet += T / -30.f;
  p.maxSpeedToSet += T;
  p.transmissionBarMultiplier = 0.01f * T;
  p.turboToSet = U / 14.f;
  p.engineTorqueToSet += 40 * U;
  p.steerHelperToSet += S / 70.f + R / 60.f + T / 60.f;
  p.currentOffroadAbility += R / 15.f + S / 25.f + T / 20.f;
  p.extraNosToSet = N / 40.f;
}

// Works out the bars from freshly read stock and upgrade figures, before the scaling that
// SetCarPerformance applies for the controller. The results are not clamped here, so they can
// leave the range 0 to 1.
void TheManager::GetNormalizedPerformanceValues(bool /*getRealStockValues*/) {
  GetStockPerformanceValues();
  GetPerformanceValues();
  // The torque bar is really driven by top speed and nitro level: a speed of 350 with nitro 5
  // gives 200 / 400 + 0.1 = 0.6.
  perf.normalizedTorque = (perf.maxSpeedToSet - 150) / 400 + float(currentCar.currentNitroLevel) / 50;
  perf.normalizedHandling = perf.steerHelperToSet / 1.5f + perf.transmissionBarMultiplier;
  // An ability of 0.8 is the bar's zero point and 6.8 its full length, so 3.8 gives 0.5.
  perf.normalizedOffroad = (perf.currentOffroadAbility - 0.8f) / 6;
}

// The tank grows in steps and not with each level: 7 still gives 100, 8 gives 200, and 15 or more
// gives 300.
float TheManager::NosTankFor(int nitroLevel) { return nitroLevel >= 15 ? 300.f : nitroLevel >= 8 ? 200.f : 100.f; }

void TheManager::SetCarPerformance() {
  GetStockPerformanceValues();
  GetPerformanceValues();
  // perf is brought up to date before the controller is looked up, so its figures are current even
  // when there is no car to write them to.
  perf.maxNosTank = NosTankFor(currentCar.currentNitroLevel);
  rl::VehicleController* car = handles.carController.get();
  if (!car) {
    rl::LogError("SetCarPerformance: no car controller to set");
    return;
  }
  // The controller gets scaled-down figures while perf keeps the full ones: 700 torque is written
  // as 500, and a top speed of 240 as 200.
  car->maxEngineTorque = perf.engineTorqueToSet / 1.4f;
  car->maxSpeed = perf.maxSpeedToSet / 1.2f;
  // Limited to 0..1 for the controller only; the handling bar is worked out from the unlimited
  // value.
  car->steerHelperLinearVelStrength = std::clamp(perf.steerHelperToSet, 0.f, 1.f);
  car->gearShiftingDelay = perf.gearDelayToSet;
  perf.extraNos = perf.extraNosToSet;
  car->turboLevelMultiplier = perf.turboToSet;
  car->brakeTorque = 6000;
  car->useTurbo = currentCar.currentTurboLevel >= 1;
  car->useNOS = currentCar.currentNitroLevel >= 1;
  car->maxNoS = perf.maxNosTank;
  rl::GameObject* carObj = handles.carObject.get();
  const CarKeeper* keeper = carObj ? carObj->GetComponent<CarKeeper>() : nullptr;
  if (keeper && keeper->updateEnginePitch) {
    // The sign is tested before the cast, since a negative level would turn into a huge size_t. A
    // level outside the table is logged and leaves the controller's pitch as it was.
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
