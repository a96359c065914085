// garage_showroom.cpp — the showroom: stepping through the display cars, the price in cash or
// diamonds, the performance bars, the owned and not-owned views, and buying a car with its
// confirmation and celebration.
// Operations: SetActiveArrows, ShowroomStep, UpdateShowingCar, UpdateCarValues,
// UpdatePerformanceBars, UpdateMaterials, UpdateCarLeds, SelectCarButton, BuyCar, CarBuy,
// NotEnoughCash, BuyNo, ConfirmYes, BuyCarYes, ClosePurchased, InstantiateCurrentCar. Callable
// by name: NextCar, PreviousCar, SelectCarButton, BuyCar, BuyNo, ConfirmYes, ClosePurchased.
#include <algorithm>

#include "core/car_keeper.h"
#include "core/car_lens_flares.h"
#include "core/car_parts.h"
#include "core/number_format.h"
#include "core/stock_car_properties.h"
#include "core/the_manager.h"
#include "core/ui_refs.h"
#include "garage/main_garage_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/material.h"
#include "platform/render/projector.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

void MainGarageManager::RegisterShowroomOperations() {
  ExposeAll(this, {
                      {"NextCar", [](MainGarageManager& g) { g.ShowroomStep(1); }},
                      {"PreviousCar", [](MainGarageManager& g) { g.ShowroomStep(-1); }},
                      {"SelectCarButton", &MainGarageManager::SelectCarButton},
                      {"BuyCar", &MainGarageManager::BuyCar},
                      {"BuyNo", &MainGarageManager::BuyNo},
                      {"ConfirmYes", &MainGarageManager::ConfirmYes},
                      {"ClosePurchased", &MainGarageManager::ClosePurchased},
                  });
}

namespace {
// Alpha is zeroed before the panel is activated, so it cannot appear at its old opacity before the
// tween takes over. A missing panel is ignored.
void FadeIn(const rl::Ref<rl::GameObject>& o) {
  rl::GameObject* p = o.get();
  if (!p) return;
  if (auto* w = p->GetComponent<rl::Widget>()) w->SetAlpha(0);
  p->SetActive(true);
  TheManager::AlphaTweener(p);
}
// Only the x scale changes, and it is held to 0..1: a value of 1.3 draws a full bar and -0.2 an
// empty one, so a bar cannot overrun its frame or flip.
void SetBar(const rl::Ref<rl::GameObject>& bar, float value) {
  if (auto* b = bar.get()) b->transform().SetLocalScale({std::clamp(value, 0.f, 1.f), 1, 1});
}
}  // namespace

// The size is cast to int before 1 is taken off, so an empty list gives -1 and not a huge unsigned
// number; both arrows are then disabled. With three cars, index 0 enables only right, 1 both, and
// 2 only left.
void MainGarageManager::SetActiveArrows() {
  const int count = int(cars.size());
  if (auto* r = ui.rightArrowCars.get()) r->SetIsEnabled(currentCarNumber < count - 1);
  if (auto* l = ui.leftArrowCars.get()) l->SetIsEnabled(currentCarNumber > 0 && count > 1);
}

bool MainGarageManager::ShownCarOwned() const { return SaveData::GetInt(keys::Ownership(currentCarID)) == 1; }

// Any size of step becomes one car forward or back, and 0 counts as forward. The direction is left
// in currentDirection, where UpdateShowingCar picks it up.
void MainGarageManager::ShowroomStep(int direction) {
  currentDirection = direction >= 0 ? 1 : -1;
  UpdateShowingCar();
}

void MainGarageManager::UpdateShowingCar() {
  if (!garageLoaded) InstantiateCars();
  if (cars.empty()) return;
  // This stays a signed int so that stepping back from 0 gives -1 and is caught below. With four
  // cars, stepping forward from 3 gives 4, which is refused as well.
  const int next = currentCarNumber + currentDirection;
  // The arrows are disabled at both ends; a step past an end (a script, a key) stays put.
  if (next < 0 || next >= int(cars.size())) {
    SetActiveArrows();
    return;
  }
  // The old car is hidden while currentCarNumber still points at it; once the index moves, nothing
  // here would find it again.
  if (auto* shown = cars[size_t(currentCarNumber)].get()) shown->SetActive(false);
  currentCarNumber = next;
  ShowCar(currentCarNumber);
}

void MainGarageManager::ShowCar(int index) {
  rl::GameObject* car = cars[size_t(index)].get();
  if (!car) return;
  carKeeper = car->GetComponent<CarKeeper>();
  scp = car->GetComponent<StockCarProperties>();
  if (!scp) return;
  currentCarID = scp->carID;
  TheManager::currentCar.currentCarID = currentCarID;
  car->SetActive(true);
  car->transform().SetLocalPosition({0, 0, 0});
  TheManager::handles.carObject = car;
  TheManager::handles.carController = car->GetComponent<rl::VehicleController>();
  currentPartKeeper = car->GetComponent<PartKeeperSimple>();
  if (PartKeeperSimple* keeper = currentPartKeeper.get()) partsPivot = keeper->partsParentPosition;
  if (CarKeeper* ck = carKeeper.get()) {
    RearLensFlare::pivot = ck->rearLensPivot;
    FrontLens::pivot = ck->headLensPivot;
  }
  currentPrice = scp->price;
  UpdateCarValues();
  SetActiveArrows();
  TheManager::visit.currentHeadLensFlareStrenght = scp->headLensStrenght;
  RefreshShownCar();
  UpdateCarLeds();
  KeepCarSamePlace();
}

// The owned or not-owned view of the car on the turntable.
void MainGarageManager::RefreshShownCar() {
  SetText(ui.carNameLabel, scp ? scp->displayName : std::string());
  if (ShownCarOwned()) {
    TheManager::GetCurrentCarValues(false);
    SetActive(ui.customizationButtonsParent, true);
    SetActive(ui.carLockedParent, false);
    if (auto* maps = ui.openMapsButton.get()) maps->SetIsEnabled(true);
    SetActive(ui.carDashboardParent, true);
    const std::string& id = currentCarID;
    SetText(ui.totalDriveLabel, FormatN0(SaveData::GetFloat(keys::Car(id, keys::kTotalDrive)) * mileMultiplier));
    // The records are metres in either unit setting, as on the main menu and in the map.
    SetText(ui.bestDriftLabel, FormatN0(SaveData::GetFloat(keys::Car(id, keys::kBestDrift))));
    SetText(ui.bestJumpLabel, FormatN0(SaveData::GetFloat(keys::Car(id, keys::kBestJump))));
    TheManager::SetPartColors();
  } else {
    // Stepping between cars not owned keeps the panel as it is (no second fade).
    if (ui.carLockedParent && !ui.carLockedParent->activeSelf()) FadeIn(ui.carLockedParent);
    if (auto* maps = ui.openMapsButton.get()) maps->SetIsEnabled(false);
    SetActive(ui.carDashboardParent, false);
    SetActive(ui.customizationButtonsParent, false);
  }
  UpdateMaterials();
}

void MainGarageManager::UpdateCarValues() {
  if (!scp) return;
  const bool diamonds = scp->diamondPrice;
  // Only the label of the car's own currency is written. The other may hold an earlier car's
  // price, which is why its parent is hidden below.
  SetText(diamonds ? ui.diamondPriceLabel : ui.priceLabel, FormatN0(scp->price));
  SetActive(ui.diamondPriceParent, diamonds);
  SetActive(ui.cashPriceParent, !diamonds);
  UpdatePerformanceBars();
}

void MainGarageManager::UpdatePerformanceBars() {
  // This call has to come first: it refreshes TheManager::perf, from which the three bars are
  // read.
  TheManager::GetNormalizedPerformanceValues(true);
  SetBar(ui.accelerationBar, TheManager::perf.normalizedTorque);
  SetBar(ui.handlingBar, TheManager::perf.normalizedHandling);
  SetBar(ui.offroadBar, TheManager::perf.normalizedOffroad);
}

void MainGarageManager::UpdateMaterials() {
  // A car the player owns wears its stored look (SetPartColors); one on sale its factory look.
  if (!scp || ShownCarOwned()) return;
  // These materials belong to TheManager and not to one car, so whatever the previously shown car
  // put on them stays until it is overwritten here.
  auto& m = TheManager::materials;
  for (const auto& mat : {m.carMainMaterial, m.hoodMat, m.roofMat, m.spoilerMat}) {
    if (!mat) continue;
    mat->SetColor(scp->stockColor);
    // The two gloss values differ on purpose of the multiplier: with a stock softness of 0.9 and a
    // multiplier of 0.8, _Glossiness gets 0.72 and _ReflectionGlossiness the full 0.9.
    mat->SetFloat("_Glossiness", scp->stockBodySoftness * TheManager::softnessMultiplier);
    mat->SetFloat("_ReflectionGlossiness", scp->stockBodySoftness);
    mat->SetFloat("_Metallic", TheManager::paintMetallic);
  }
  // Clears any overlay left on the shared materials by another car; white is the neutral tint. The
  // spoiler material is not part of this loop.
  for (const auto& mat : {m.carMainMaterial, m.hoodMat, m.roofMat}) {
    if (!mat) continue;
    mat->SetTexture("_OverlayMainTex", nullptr);
    mat->SetColor("_OverlayColor", rl::Color::White());
  }
  if (m.caliperMat) m.caliperMat->SetColor(scp->stockCaliperColor);
  for (const auto& mat : {m.windowMat, m.sideBackWindowMat})
    if (mat) mat->SetColor(scp->stockWindowColor);
  if (m.rimMat) {
    m.rimMat->SetColor(scp->stockRimColor);
    m.rimMat->SetFloat("_Glossiness", scp->stockRimSoftness);
    m.rimMat->SetFloat("_Metallic", scp->stockRimMetallic);
  }
}

void MainGarageManager::UpdateCarLeds() {
  // The underglow of the shown car: on with its stored colour once fitted, else off.
  const bool fitted = ShownCarOwned() && SaveData::GetInt(keys::Car(currentCarID, keys::kCarLedEnabled)) == 1;
  CarKeeper* ck = carKeeper.get();
  if (ck && ck->ledProjector) ck->ledProjector->SetActive(fitted);
  // The shadow shrinks under the glow; without it, it is back to its own size and strength.
  auto* led = ck && ck->ledProjector ? ck->ledProjector->GetComponent<rl::Projector>() : nullptr;
  auto* shadow = ck && ck->shadowProjector ? ck->shadowProjector->GetComponent<rl::Projector>() : nullptr;
  if (led && shadow) {
    // Both sizes are derived from the glow's size and never from the shadow's present one, so
    // repeated calls do not shrink it further. For a glow of 2 the shadow becomes 1.4 when fitted
    // and about 1.74 when not.
    shadow->orthographicSize = fitted ? led->orthographicSize * 0.7f : led->orthographicSize / 1.15f;
    // A negative ledShadowAlpha means no strength is waiting to be restored. A remembered one is
    // put back once and then marked as used with -1.
    if (shadow->material && ledShadowAlpha >= 0) {
      shadow->material->SetFloat("_Alpha", ledShadowAlpha);
      ledShadowAlpha = -1;
    }
  }
  if (fitted && TheManager::materials.carLedMat)
    TheManager::materials.carLedMat->SetColor(SaveData::GetColor(keys::Car(currentCarID, keys::kCurrentCarLedColor)));
  // An underglow tried in the editor but not bought leaves the colour as it was.
  if (!fitted && ledColorBeforeEdit && TheManager::materials.carLedMat)
    TheManager::materials.carLedMat->SetColor(*ledColorBeforeEdit);
  // Dropped on every call, fitted or not, so a colour remembered from one edit cannot be applied
  // to a car shown later.
  ledColorBeforeEdit.reset();
}

// Turns the browsed car into the stored choice, which InstantiateCurrentCar reads back when it
// builds a single car.
void MainGarageManager::SelectCarButton() {
  SaveData::SetString(keys::kCurrentCarID, currentCarID);
  TheManager::currentCar.currentCarID = currentCarID;
  ChangeTitle("GARAGE");
  OpenFirstMenu();
}

// ---- Buying ---------------------------------------------------------------------------------

void MainGarageManager::BuyCar() {
  // A balance equal to the price is enough: 500 against a price of 500 reaches the question, 499
  // opens the market. The wallet is the diamond or cash one, as the car's diamondPrice flag says.
  if (!scp) return;
  const std::string& p = TheManager::visit.currentPlayerName;
  const int balance = SaveData::GetInt(keys::Player(p, scp->diamondPrice ? keys::kDiamond : keys::kCash));
  if (balance < currentPrice) {
    NotEnoughCash();
  } else {
    CarBuy();
  }
}

// Only asks; no money moves until ConfirmYes. Title and caption are set each time because the same
// confirmation panel also serves other menus.
void MainGarageManager::CarBuy() {
  if (!scp) return;
  const std::string& p = TheManager::visit.currentPlayerName;
  const bool diamonds = scp->diamondPrice;
  SetText(ui.buyConfirmationTitle, "BUY THIS CAR?");
  SetText(ui.confirmYesCaption, "YES, BUY");
  FadeIn(ui.buyConfirmationParent);
  if (auto* pivot = ui.buyConfirmationPivot.get()) TheManager::ScaleTweener(pivot);
  SetActive(ui.diamondPriceConfirmationParent, diamonds);
  SetActive(ui.cashPriceConfirmationParent, !diamonds);
  if (diamonds) {
    SetText(ui.diamondConfirmPriceLabel, FormatN0(currentPrice));
    SetText(ui.diamondConfirmBankLabel, FormatN0(SaveData::GetInt(keys::Player(p, keys::kDiamond))));
  } else {
    SetText(ui.buyPriceLabel, FormatN0(currentPrice));
    SetText(ui.buyBankLabel, FormatN0(SaveData::GetInt(keys::Player(p, keys::kCash))));
  }
  SetActiveAllButtons(false);
}

void MainGarageManager::NotEnoughCash() {
  OpenMarket();
  SetActive(ui.buyConfirmationParent, false);
}

void MainGarageManager::BuyNo() {
  SetActive(ui.buyConfirmationParent, false);
  SetActiveAllButtons(true);
}

// One yes button serves the garage, visual, parts and maps menus, and currentMenu selects the
// action. The main labels are refreshed after it, so they show the balance left by the purchase.
void MainGarageManager::ConfirmYes() {
  if (currentMenu == "Garage") BuyCarYes();
  if (currentMenu == "Visual" || currentMenu == "Parts") ApplyChanges();
  if (currentMenu == "Maps") UnlockMapYes();
  SetActive(ui.buyConfirmationParent, false);
  UpdateMainLabels();
  // Nothing bought (no celebration to close): the buttons the question disabled come back.
  const bool celebrating = (ui.purchasedCarParent && ui.purchasedCarParent->activeSelf()) ||
                           (ui.mapUnlockedParent && ui.mapUnlockedParent->activeSelf());
  // A completed car purchase leaves its celebration open and the buttons off until ClosePurchased;
  // a refused one opens nothing, so without this line the garage would stay disabled.
  if (!celebrating) SetActiveAllButtons(true);
}

void MainGarageManager::BuyCarYes() {
  if (cars.empty()) return;
  rl::GameObject* car = cars[size_t(currentCarNumber)].get();
  scp = car ? car->GetComponent<StockCarProperties>() : nullptr;
  if (!scp) return;
  const std::string& p = TheManager::visit.currentPlayerName;
  const std::string wallet = keys::Player(p, scp->diamondPrice ? keys::kDiamond : keys::kCash);
  // A second press of yes (or a script) never buys a car twice or below the price.
  if (ShownCarOwned() || SaveData::GetInt(wallet) < scp->price) {
    rl::LogWarning("BuyCarYes: car " + scp->carID + " is owned already or the balance fell short; nothing bought");
    return;
  }
  {
    // The price, the ownership and the car's defaults reach the save together or not at all.
    SaveData::Batch purchase;
    SaveData::AddInt(wallet, -scp->price);
    SaveData::SetInt(keys::Ownership(scp->carID), 1);
    SaveData::SetString(keys::kCurrentCarID, scp->carID);
    currentCarID = scp->carID;
    SetCarPrefs();
  }
  TheManager::GetCurrentCarValues(true);
  if (auto* maps = ui.openMapsButton.get()) maps->SetIsEnabled(true);
  SetActive(ui.carLockedParent, false);
  SetActive(ui.carDashboardParent, true);
  for (auto* l : {&ui.totalDriveLabel, &ui.bestDriftLabel, &ui.bestJumpLabel}) SetText(*l, "0");
  TheManager::SetPartColors();
  UpdateCarLeds();

  // Celebration.
  if (rl::GameObject* panel = ui.purchasedCarParent.get()) {
    if (auto* w = panel->GetComponent<rl::Widget>()) w->SetAlpha(0);
    panel->SetActive(true);
    TheManager::AlphaTweener(panel);
  }
  if (auto* pivot = ui.purchasedCarPivot.get()) TheManager::ScaleTweener(pivot);
  if (auto* bg = ui.purchasedBackground.get()) TheManager::ColorTweener(bg);
  if (auto* vortex = ui.purchasedCarVortex.get()) {
    TheManager::AlphaTweener(vortex);
    TheManager::ScaleTweener(vortex);
    TheManager::RotationTweener(vortex);
  }
  SetActive(ui.customizationButtonsParent, true);
  if (auto* source = music.effectAudioSource.get(); source && music.carPurchasedClip)
    source->PlayOneShot(music.carPurchasedClip);
  SetActiveAllButtons(false);
  // The new car alone on the screen while it is celebrated.
  for (auto* o : {&ui.carsMenuParent, &ui.carDashboardParent, &ui.topLeftButtonsParent}) SetActive(*o, false);
}

// Undoes the end of BuyCarYes: the same three parents hidden for the celebration come back, along
// with the buttons.
void MainGarageManager::ClosePurchased() {
  SetActive(ui.purchasedCarParent, false);
  for (auto* o : {&ui.carsMenuParent, &ui.carDashboardParent, &ui.topLeftButtonsParent}) SetActive(*o, true);
  SetActiveAllButtons(true);
}

void MainGarageManager::InstantiateCurrentCar() {
  // One car instead of the whole fleet: the stored current car alone.
  TheManager::GetCurrentCarValues(true);
  currentCarID = SaveData::GetString(keys::kCurrentCarID);
  auto& resources = engine().resources();
  TheManager::materials.carMainMaterial = resources.Load<rl::Material>("CarMaterials/carpaint_main");
  TheManager::materials.rimMat = resources.Load<rl::Material>("CarMaterials/rim");
  // The objects are destroyed before the list is cleared, since afterwards there would be no
  // reference left to reach them by. Empty entries are skipped.
  for (auto& c : cars)
    if (c) engine().Destroy(c.get());
  cars.clear();
  // The id becomes part of the path: "010" loads CarPrefabs/010_Car.
  BuildDisplayCar("CarPrefabs/" + currentCarID + "_Car");
  // Set so that the next UpdateShowingCar does not build the whole fleet on top of this single
  // car.
  garageLoaded = true;
  if (cars.empty()) return;
  // The list was rebuilt, so an old index such as 4 would now point past its end.
  currentCarNumber = 0;
  ShowCar(0);
  TheManager::SetPartColors();
}

}  // namespace redline
