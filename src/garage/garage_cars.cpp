// garage_cars.cpp — the display cars: one copy of every car template on the turntable, with its
// stored (or stock) wheels, body parts, stance and LED glow; only the current car is shown.
// Operations: InstantiateCars, KeepCarSamePlace. Callable by name: SetPartColors (TheManager's).
#include "core/body_parts.h"
#include "core/car_keeper.h"
#include "core/car_lens_flares.h"
#include "core/car_parts.h"
#include "core/stock_car_properties.h"
#include "core/the_manager.h"
#include "garage/main_garage_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/material.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

// SetPartColors is TheManager's and needs no garage instance, so a lambda that ignores its
// argument fits it into the table of garage operations.
void MainGarageManager::RegisterCarOperations() {
  ExposeAll(this, {{"SetPartColors", [](MainGarageManager&) { TheManager::SetPartColors(); }}});
}

// The current car ID has to be known before the build loop, because BuildDisplayCar compares each
// car's carID with it to choose the one that stays visible. Each build also points TheManager's
// handles at its own car, so they are set again for the shown car once the loop is done.
void MainGarageManager::InstantiateCars() {
  garageLoaded = true;
  currentCarID = SaveData::GetString(keys::kCurrentCarID);
  TheManager::currentCar.currentCarID = currentCarID;
  auto& resources = engine().resources();
  TheManager::materials.carMainMaterial = resources.Load<rl::Material>("CarMaterials/carpaint_main");
  TheManager::materials.rimMat = resources.Load<rl::Material>("CarMaterials/rim");
  TheManager::scene.menu = true;

  cars.clear();
  // Zero is the fallback: when no built car carries the stored ID, the first one is shown. A
  // matching build overwrites it.
  currentCarNumber = 0;
  const std::vector<std::string> templates = resources.List("CarPrefabs/");
  for (const std::string& path : templates) BuildDisplayCar(path);
  // Without this return, the lookup of the shown car below would index an empty list.
  if (cars.empty()) {
    rl::LogError("the garage found no car templates under CarPrefabs/");
    return;
  }

  TheManager::GetCurrentCarValues(true);
  rl::GameObject* shown = cars[size_t(currentCarNumber)].get();
  // A matching car is still active here, but the fallback car was switched off at the end of its
  // own build, so it has to be switched on again.
  shown->SetActive(true);
  scp = shown->GetComponent<StockCarProperties>();
  scpTemplate.reset();
  // The loop left these handles on the last car built. HoldCarStill takes its car from carObject,
  // so it must be the shown one by then.
  TheManager::handles.carObject = shown;
  TheManager::handles.carController = shown->GetComponent<rl::VehicleController>();
  currentPartKeeper = shown->GetComponent<PartKeeperSimple>();
  carKeeper = shown->GetComponent<CarKeeper>();
  // RearLensFlare and FrontLens each hold one pivot for the whole garage, so they are set from the
  // shown car after the loop and not in every build.
  if (CarKeeper* ck = carKeeper.get()) {
    RearLensFlare::pivot = ck->rearLensPivot;
    FrontLens::pivot = ck->headLensPivot;
  }
  FrontLens::pivotRight = rig.frontLensPivotRight;
  FrontLens::pivotLeft = rig.frontLensPivotLeft;
  if (scp) {
    TheManager::visit.currentHeadLensFlareStrenght = scp->headLensStrenght;
    currentPrice = scp->price;
  }
  if (PartKeeperSimple* keeper = currentPartKeeper.get()) partsPivot = keeper->partsParentPosition;
  TheManager::SetPartColors();
  KeepCarSamePlace();
}

// Brings one template to its full display state. Several helpers take no car argument, so the
// handles and currentCar fields of TheManager are filled for this car first, and cars must be
// built one after another.
void MainGarageManager::BuildDisplayCar(const std::string& path) {
  // Without an anchor the car gets no parent and stands at the origin, unrotated.
  rl::GameObject* anchor = rig.carPosition.get();
  rl::GameObject* car = rl::Instantiate(path, anchor, anchor ? anchor->transform().position() : rl::Vec3(0),
                                        anchor ? anchor->transform().rotation() : rl::IdentityQuat());
  if (!car) return;
  auto* stock = car->GetComponent<StockCarProperties>();
  auto* controller = car->GetComponent<rl::VehicleController>();
  auto* keeper = car->GetComponent<PartKeeperSimple>();
  auto* ck = car->GetComponent<CarKeeper>();
  // All four components are used below without further null checks. An incomplete car is destroyed
  // before it enters the list, so cars holds complete ones only.
  if (!stock || !controller || !keeper || !ck) {
    rl::LogError("display car " + path + " lacks its stock data, vehicle controller or part keepers; not shown");
    engine().Destroy(car);
    return;
  }
  cars.emplace_back(car);
  carKeeper = ck;
  currentPartsPosition = keeper->partsParentPosition;
  TheManager::handles.carObject = car;
  TheManager::handles.carController = controller;
  TheManager::EnableCarSounds(false);

  // Stock track of the right-hand wheels.
  if (controller->wheel(1))
    stock->stockFrontPositionX = controller->wheel(1)->gameObject()->transform().localPosition().x;
  if (controller->wheel(3))
    stock->stockRearPositionX = controller->wheel(3)->gameObject()->transform().localPosition().x;
  // A missing wheel leaves the track value that the stock data already had, and that value is what
  // gets copied here.
  TheManager::currentCar.stockFrontPositionX = stock->stockFrontPositionX;
  TheManager::currentCar.stockRearPositionX = stock->stockRearPositionX;

  // Stance: the player's for an owned car, the factory's otherwise.
  float camber = stock->stockCamber, height = stock->stockSuspensionHeight;
  // Only a stored 1 counts as owned. The same flag later decides between stored and stock tyres
  // and body parts.
  const bool owned = SaveData::GetInt(keys::Ownership(stock->carID)) == 1;
  if (owned) {
    // The ID goes in before the call, which takes no car itself. The rim, tyre size and tyre type
    // in currentCar are then used for the wheels further down.
    TheManager::currentCar.currentCarID = stock->carID;
    TheManager::GetCurrentCarValues(false);
    camber = SaveData::GetFloat(keys::Car(stock->carID, keys::kCurrentCamberValue));
    height = SaveData::GetFloat(keys::Car(stock->carID, keys::kCurrentSuspensionHeightValue));
  } else {
    // Both fields are overwritten so that nothing from an owned car built earlier ends up on this
    // one.
    TheManager::currentCar.currentTireSizeID = stock->stockTireSizeID;
    TheManager::currentCar.currentRimID = stock->stockRimID;
  }
  TheManager::SetSuspension(camber, height);

  // Display pose: held in place, front wheels turned, headlights on.
  if (auto* body = car->GetComponent<rl::Rigidbody>()) body->constraints = 10;
  controller->steerInput = -0.5f;
  if (auto* flares = car->GetComponent<LensFlaresArray>()) {
    for (auto* g :
         {flares->reverselights.get(), flares->backlights.get(), flares->brakelights.get(), flares->indicators.get()})
      if (g) g->SetActive(false);
    if (auto* heads = flares->headlights.get()) heads->SetActive(true);
  }

  // Wheels: the stored rims and tyres of an owned car, the stock ones otherwise.
  const std::string tireType = owned ? TheManager::currentCar.currentTireType : std::string("Standard");
  // An owned car whose tyre type is empty falls back to "Standard", the type that unowned cars
  // get.
  TheManager::InstantiateWheels(keeper->wheelPositions, TheManager::currentCar.currentRimID,
                                tireType.empty() ? std::string("Standard") : tireType,
                                TheManager::currentCar.currentTireSizeID, stock->rimsFirst, stock->tiresFirst);

  // Body parts: the fitted ones on an owned car, the factory's otherwise.
  if (owned) body_parts::FitStored(keeper->partsParentPosition.get(), stock->carID);

  // Underglow projector beside the shadow.
  if (rl::GameObject* glow = TheManager::MakeLedProjector(ck->shadowProjector.get())) {
    ck->ledProjector = glow;
    carLedProjector = glow;
    glow->SetActive(SaveData::GetInt(keys::Car(stock->carID, keys::kCarLedEnabled)) == 1);
  }

  // Brake lights on at their resting glow.
  TheManager::materials.brakeLightMat = engine().resources().Load<rl::Material>("BrakeLightMaterials/" + currentCarID);
  TheManager::SetBrakeMaterial(0.5f);

  // The index counts cars that were really built, not templates: if the third car in the list
  // matches, size is 3 and currentCarNumber becomes 2, even when a template before it was
  // rejected.
  if (stock->carID != currentCarID) {
    car->SetActive(false);
  } else {
    currentCarNumber = int(cars.size()) - 1;
  }
  TheManager::MakeLensPivots(*ck, currentPartsPosition.get());
}

void MainGarageManager::KeepCarSamePlace() { StartSequence(HoldCarStill()); }

// Zeroes the car's speed and spin once per frame for ten frames. The handle is read again after
// each wait, so a car that was swapped is followed and a missing one just skips that frame.
rl::Sequence MainGarageManager::HoldCarStill() {
  for (int i = 0; i < 10; ++i) {
    co_await rl::NextFrame();
    rl::GameObject* car = TheManager::handles.carObject.get();
    if (auto* body = car ? car->GetComponent<rl::Rigidbody>() : nullptr) {
      body->SetVelocity(rl::Vec3(0));
      body->SetAngularVelocity(rl::Vec3(0));
    }
  }
}

}  // namespace redline
