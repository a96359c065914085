// garage_wheels.cpp — the rim editor (every rim model previewed on the four wheels, seven rim
// sizes that pick the tyre profile) and the stance editor (camber and ride height sliders
// driving the car's suspension every frame).
// Operations (callable by name): OpenRims, LargerRimButton, SmallerRimButton, OpenTuningStance;
// InstantiateRims, InstantiateTires, UpdateShowingRim, SetRimSize, SetRimSizeSlider,
// SetActiveRimSizeButtons, getTireSizeID, getRimSizeLevel, UpdateTireSizeButton,
// DestroyRimPreviews.
#include "core/car_parts.h"
#include "core/part_properties.h"
#include "core/stock_car_properties.h"
#include "core/the_manager.h"
#include "core/ui_refs.h"
#include "core/wheel_visual.h"
#include "garage/main_garage_manager.h"
#include "garage/tuning_stance_setter.h"
#include "save/save_data.h"
#include "save/save_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

namespace redline {

namespace {
// The value is rounded, so a slider at 0.456 reads "% 46". With either widget missing the label
// keeps its old text.
void UpdatePercentage(const rl::Ref<rl::Label>& label, const rl::Ref<rl::Slider>& slider) {
  if (auto* l = label.get())
    if (auto* s = slider.get()) l->SetText("% " + std::to_string(int(std::lround(s->value() * 100))));
}
// The index is the rim-size level, and the number falls as the rim grows: level 0 is "070", level
// 3 "040", level 6 "010". The order must hold, since levels and IDs are converted through it both
// ways.
constexpr const char* kTireIDs[7] = {"070", "060", "050", "040", "030", "020", "010"};  // by rim-size level

// Four previews of one template at the car's wheel anchors, following the wheels.
std::array<rl::Ref<rl::GameObject>, 4> Previews(const rl::Template& t,
                                                const std::array<rl::Ref<rl::GameObject>, 4>& anchors) {
  // Slots start empty and stay so when an anchor is missing or the copy fails, so code that walks
  // a set has to expect gaps.
  std::array<rl::Ref<rl::GameObject>, 4> out{};
  for (int i = 0; i < 4; ++i) {
    rl::GameObject* anchor = anchors[i].get();
    if (!anchor) continue;
    // Odd slots are the right-hand wheels. Half a turn about the vertical axis makes the same
    // model face outward on both sides.
    const rl::Quat facing = rl::QuatFromEuler({0, (i % 2) ? 180.f : 0.f, 0});
    rl::GameObject* o = rl::Instantiate(t, anchor, anchor->transform().position(), facing);
    if (!o) continue;
    if (auto* collider = anchor->GetComponent<rl::WheelCollider>()) {
      auto* visual = o->AddComponent<WheelVisual>();
      visual->wheel = collider;
      visual->facing = facing;
    }
    out[i] = o;
  }
  return out;
}
void ShowPreviews(const std::array<rl::Ref<rl::GameObject>, 4>& set, bool shown) {
  for (auto& o : set) SetActive(o, shown);
}
}  // namespace

void MainGarageManager::RegisterWheelOperations() {
  ExposeAll(this, {
                      {"OpenRims", &MainGarageManager::OpenRims},
                      {"LargerRimButton", &MainGarageManager::LargerRimButton},
                      {"SmallerRimButton", &MainGarageManager::SmallerRimButton},
                      {"OpenTuningStance", &MainGarageManager::OpenTuningStance},
                  });
}

// A level outside 0 to 6 gives "040", the ID of level 3, which is also the level getRimSizeLevel
// falls back to. An unlisted ID such as "055" therefore becomes level 3 and then "040".
std::string MainGarageManager::getTireSizeID(int rimSizeLevel) {
  return rimSizeLevel >= 0 && rimSizeLevel < 7 ? kTireIDs[rimSizeLevel] : "040";
}

int MainGarageManager::getRimSizeLevel(const std::string& tireSizeID) {
  for (int i = 0; i < 7; ++i)
    if (tireSizeID == kTireIDs[i]) return i;
  return 3;
}

// ---- Rims ------------------------------------------------------------------------------------

void MainGarageManager::InstantiateRims() {
  PartKeeperSimple* keeper = currentPartKeeper.get();
  auto& r = engine().resources();
  // Templates are kept between openings and only the previews are rebuilt. If no template was
  // accepted, the folder is listed again next time.
  if (showingRims.empty()) {
    for (const std::string& path : r.List("Wheels/Rims/")) {
      auto t = r.Load<rl::Template>(path);
      // Rejecting templates without part properties here is what lets the loop below read the ID
      // and price without a null check.
      if (!t || !t->GetComponent<PartProperties>()) {
        rl::LogError("rim template " + path + " is missing or has no part properties; it is not offered");
        continue;
      }
      showingRims.push_back(t);
    }
  }
  // This clears the tyre previews as well as the rims, so it has to come before InstantiateTires
  // builds new ones.
  DestroyRimPreviews();
  rimIDs.clear();
  rimPrices.clear();
  for (const auto& t : showingRims) {
    const auto* part = t->GetComponent<PartProperties>();
    rimIDs.push_back(part->id);
    rimPrices.push_back(part->price);
    // Without a part keeper an empty set is still added, which keeps rimPreviews, rimIDs and
    // rimPrices lined up under one index.
    rimPreviews.push_back(keeper ? Previews(*t, keeper->wheelPositions) : std::array<rl::Ref<rl::GameObject>, 4>{});
    ShowPreviews(rimPreviews.back(), part->id == TheManager::currentCar.currentRimID);
  }
}

void MainGarageManager::InstantiateTires() {
  PartKeeperSimple* keeper = currentPartKeeper.get();
  auto& r = engine().resources();
  TheManager::currentCar.currentTireType = "Standard";
  if (tires.empty()) {
    for (const std::string& path : r.List("Wheels/Tires/Standard/"))
      if (auto t = r.Load<rl::Template>(path); t && t->GetComponent<PartProperties>()) tires.push_back(t);
  }
  tireIDs.clear();
  // Only the references are dropped here. The objects themselves are destroyed by
  // DestroyRimPreviews, which InstantiateRims calls, so that method must run first.
  tirePreviews.clear();
  currentTireSizeArrayNumber = 0;
  for (const auto& t : tires) {
    tireIDs.push_back(t->GetComponent<PartProperties>()->id);
    // No size is hidden at this point; SetRimSize later leaves just the matching one showing.
    tirePreviews.push_back(keeper ? Previews(*t, keeper->wheelPositions) : std::array<rl::Ref<rl::GameObject>, 4>{});
    // The index points at the stock size within the loaded tyres, or stays 0 when none matches.
    if (scp && tireIDs.back() == scp->stockTireSizeID) currentTireSizeArrayNumber = int(tireIDs.size()) - 1;
  }
}

void MainGarageManager::DestroyRimPreviews() {
  for (auto* sets : {&rimPreviews, &tirePreviews})
    for (auto& set : *sets)
      for (auto& o : set)
        if (o) engine().Destroy(o.get());
  rimPreviews.clear();
  tirePreviews.clear();
}

// The order matters: previews must exist before SetRimSize can scale and hide them, and the size
// and selected rim must be known before RefreshRimOffer compares them with the car.
void MainGarageManager::OpenRims() {
  // The rim editor's controls, the camera on the front wheel, the other editors' buttons away.
  currentTuningType = "Parts";
  ShowInstall(true);
  currentCustomizationMenu = "Rims";
  SetActive(ui.selectorDotsParent, true);
  SetActive(ui.rimSizeSetterParent, true);
  TweenCamera(-130, -4.5f, 0.2f, 0, 5);
  SetAllActive(ui.allVisualButtons, false);
  // The previews of every rim model and tyre size.
  InstantiateRims();
  InstantiateTires();
  // The editor starts from the tyre size on the car (the stock one until another is fitted).
  std::string fittedSize = SaveData::GetString(keys::Car(currentCarID, keys::kCurrentTireSizeID));
  if (fittedSize.empty()) fittedSize = scp ? scp->stockTireSizeID : std::string("040");
  // RefreshRimOffer compares the chosen size with this value, so it has to hold the fitted size
  // before the offer is worked out.
  TheManager::currentCar.currentTireSizeID = fittedSize;
  SetRimSize(fittedSize);
  currentRimSizeLevel = getRimSizeLevel(fittedSize);
  SetRimSizeSlider();
  SetActiveRimSizeButtons();
  // The mounted wheels make way for the previews; one dot per model.
  if (scp) {
    for (auto* list : {&scp->rimsFirst, &scp->tiresFirst})
      for (auto& o : *list) SetActive(o, false);
  }
  MakeSelectorDots(rimIDs.size());
  // Entry 0 stays selected when no model carries the car's rim ID; if several do, the last one
  // wins.
  currentArrayNumber = 0;
  for (size_t i = 0; i < rimIDs.size(); ++i)
    if (rimIDs[i] == TheManager::currentCar.currentRimID) currentArrayNumber = int(i);
  if (auto* column = ui.partSelectorDots.get())
    column->transform().SetLocalPosition(
        {column->transform().localPosition().x, -float(dotDistance) * float(currentArrayNumber), 0});
  // The customisation panel opens on the selected rim's offer, its button reading INSTALL.
  SetActive(ui.customizationPanel, true);
  SlideY(ui.visualButtonsPivot, 200, 0.5f);
  RefreshRimOffer();
  DisableSelectorArrow();
  if (auto* l = ui.installLabel.get()) l->SetText("INSTALL");
  currentCustomizationName = "RIMS";
}

void MainGarageManager::RefreshRimOffer() {
  if (currentArrayNumber < 0 || size_t(currentArrayNumber) >= rimIDs.size()) {
    ShowPrice(0);
    return;
  }
  const bool sameRim = rimIDs[size_t(currentArrayNumber)] == TheManager::currentCar.currentRimID;
  const bool sameSize = selectedTireSizeID == TheManager::currentCar.currentTireSizeID;
  // For example, the fitted rim with "030" chosen over a fitted "040" costs 0 but can still be
  // installed, because only the size differs.
  ShowPrice(sameRim || size_t(currentArrayNumber) >= rimPrices.size() ? 0 : rimPrices[size_t(currentArrayNumber)]);
  ShowInstall(!(sameRim && sameSize));
}

void MainGarageManager::UpdateShowingRim() {
  // Walking every set hides the previous rim without having to remember which one it was.
  for (size_t i = 0; i < rimPreviews.size(); ++i) ShowPreviews(rimPreviews[i], int(i) == currentArrayNumber);
}

// Tyres change size by swapping models, while rims are one model scaled. The local x axis stays at
// 1, so a rim grows in diameter but keeps its width.
void MainGarageManager::SetRimSize(const std::string& tireSizeID) {
  const float s = TheManager::CurrentRimSize(tireSizeID);
  selectedTireSizeID = tireSizeID;
  for (size_t i = 0; i < tirePreviews.size(); ++i) ShowPreviews(tirePreviews[i], tireIDs[i] == tireSizeID);
  for (auto& set : rimPreviews)
    for (auto& o : set)
      if (o) o->transform().SetLocalScale({1, s, s});
}

// The level changes first because the bar and the ID derive from it, and SetRimSize precedes
// RefreshRimOffer, which reads the size it stores. From level 3, a press gives level 4, "030" and
// a bar at about 0.67.
void MainGarageManager::LargerRimButton() {
  if (currentRimSizeLevel >= 6) return;
  ++currentRimSizeLevel;
  SetRimSizeSlider();
  SetRimSize(getTireSizeID(currentRimSizeLevel));
  RefreshRimOffer();
  SetActiveRimSizeButtons();
}

void MainGarageManager::SmallerRimButton() {
  if (currentRimSizeLevel <= 0) return;
  --currentRimSizeLevel;
  SetRimSizeSlider();
  SetRimSize(getTireSizeID(currentRimSizeLevel));
  RefreshRimOffer();
  SetActiveRimSizeButtons();
}

void MainGarageManager::SetRimSizeSlider() {
  // Seven levels make six steps of about a sixth: level 3 puts the bar at about 0.5 and level 6 at
  // almost 1.
  if (auto* bar = ui.rimSizeBar.get()) bar->SetValue(float(currentRimSizeLevel) * 0.166666f, false);
}

void MainGarageManager::SetActiveRimSizeButtons() {
  if (auto* b = ui.largerRimButton.get()) b->SetIsEnabled(currentRimSizeLevel < 6);
  if (auto* b = ui.smallerRimButton.get()) b->SetIsEnabled(currentRimSizeLevel > 0);
}

// This index counts loaded tyres in folder order, not rim-size levels, so the two numbers can't be
// swapped. Out of range, nothing changes.
void MainGarageManager::UpdateTireSizeButton() {
  if (currentTireSizeArrayNumber >= 0 && size_t(currentTireSizeArrayNumber) < tireIDs.size())
    SetRimSize(tireIDs[size_t(currentTireSizeArrayNumber)]);
}

// ---- Stance ----------------------------------------------------------------------------------

void MainGarageManager::OpenTuningStance() {
  currentTuningType = "Parts";
  currentCustomizationMenu = "TuningStance";
  TweenCamera(-140, -4.5f, 0.2f, 0, 5);
  SetAllActive(ui.allVisualButtons, false);
  // Zero steering input stops earlier steering from being held while the stance is edited.
  if (auto* vc = TheManager::handles.carController.get()) vc->steerInput = 0;
  if (scp) {
    // Without stock data the car's previous stock positions are left as they were.
    TheManager::currentCar.stockFrontPositionX = scp->stockFrontPositionX;
    TheManager::currentCar.stockRearPositionX = scp->stockRearPositionX;
  }
  if (auto* setter = ui.tuningStanceSetter.get()) setter->UpdateSliders();
  SetActive(ui.tuningStanceParent, true);
  SlideY(ui.visualButtonsPivot, 200, 0.5f);
  // Both percentages are read straight from the sliders, so they come after UpdateSliders to show
  // any value it sets.
  UpdatePercentage(ui.camberPercentage, ui.camberSlider);
  UpdatePercentage(ui.heightPercentage, ui.heightSlider);
  if (auto* l = ui.installLabel.get()) l->SetText("INSTALL");
  currentCustomizationName = "TUNING STANCE";
  // The price is set once on opening and doesn't depend on how far the sliders are moved.
  ShowPrice(TheManager::partPrice(500));
  ShowInstall(true);
  SetActive(ui.customizationPanel, true);
}

}  // namespace redline
