// garage_parts.cpp — the body-parts chooser. The parts menu (OpenParts, garage_navigation.cpp)
// offers three kinds; each opens a chooser that steps through the factory piece and the car's
// parts of that kind (loaded by the part loaders of garage_apply.cpp), shows the chosen one on
// the car with its name and price, and installs it through the common confirmation as
// "SPOILERS", "HOODS" or "ROOF SCOOPS" (StoreByName). What is on the car is marked installed and
// costs nothing; the factory piece is free to go back to. Back closes the chooser and the car
// shows what is stored.
// Operations (callable by name): OpenSpoilers, OpenHoods, OpenRoofScoops, NextPart, PreviousPart;
// OpenPartChooser, ShowPartChoice, ClosePartChooser.
#include "core/body_parts.h"
#include "core/number_format.h"
#include "core/part_properties.h"
#include "core/the_manager.h"
#include "core/ui_refs.h"
#include "garage/main_garage_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

namespace {
// The camera on the part: TweenCamera's arguments (the hood and roof as the paint editors see them).
constexpr float kSpoilerView[5] = {-20, -6.5f, 1.2f, 0, 12};  // farther and higher: a van's spoiler sits up on its roof
constexpr float kHoodView[5] = {-155, -4, 0.45f, 0.6f, 5};
constexpr float kRoofView[5] = {-140, -2.5f, 1, 0, 5};
}  // namespace

void MainGarageManager::RegisterPartOperations() {
  ExposeAll(this, {
                      {"OpenSpoilers", &MainGarageManager::OpenSpoilers},
                      {"OpenHoods", &MainGarageManager::OpenHoods},
                      {"OpenRoofScoops", &MainGarageManager::OpenRoofScoops},
                      {"NextPart", &MainGarageManager::NextPart},
                      {"PreviousPart", &MainGarageManager::PreviousPart},
                  });
}

void MainGarageManager::OpenSpoilers() { OpenPartChooser(int(BodyPartKind::Spoiler)); }
void MainGarageManager::OpenHoods() { OpenPartChooser(int(BodyPartKind::Hood)); }
void MainGarageManager::OpenRoofScoops() { OpenPartChooser(int(BodyPartKind::RoofScoop)); }

void MainGarageManager::OpenPartChooser(int kindNumber) {
  if (currentMenu != "Parts" || kindNumber < 0 || kindNumber > 2) return;
  if (currentPartKind >= 0) ClosePartChooser();
  const BodyPartKind kind = BodyPartKind(kindNumber);
  const BodyPartKindInfo& info = body_parts::Info(kind);
  currentPartKind = kindNumber;
  currentCustomizationMenu = "Chooser";
  currentCustomizationName = info.name;

  // The kind's parts, loaded onto the car (hidden until chosen).
  std::vector<rl::Ref<rl::GameObject>>* list = nullptr;
  switch (kind) {
    case BodyPartKind::Spoiler: InstantiateSpoilers(), list = &spoilers; break;
    case BodyPartKind::Hood: InstantiateHoods(), list = &hoods; break;
    case BodyPartKind::RoofScoop: InstantiateRoofScoops(), list = &roofScoops; break;
  }
  currentShowingArray = list;
  partChoices.clear();
  partChoices.push_back({body_parts::kStockID, info.stockTitle, 0});
  for (const auto& o : *list) {
    const auto* part = o ? o->GetComponent<PartProperties>() : nullptr;
    if (part) partChoices.push_back({part->id, part->title.empty() ? part->id : part->title, part->price});
  }
  // The chooser opens on what the car has.
  const std::string fitted = body_parts::FittedID(currentCarID, kind);
  currentPartChoice = 0;
  for (size_t i = 0; i < partChoices.size(); ++i)
    if (partChoices[i].id == fitted) currentPartChoice = int(i);
  // The part fitted on the display car makes way for the chooser's.
  if (rl::GameObject* parts = partsPivot.get())
    if (rl::GameObject* onCar = parts->FindChild(body_parts::FittedObjectName(kind))) onCar->SetActive(false);

  const float* view = kind == BodyPartKind::Spoiler ? kSpoilerView : kind == BodyPartKind::Hood ? kHoodView : kRoofView;
  TweenCamera(view[0], view[1], view[2], view[3], view[4]);
  SetActive(ui.partsButtonsPivot, false);
  SetActive(ui.partChooserParent, true);
  ShowPartChoice();
}

void MainGarageManager::NextPart() {
  if (currentPartKind < 0 || currentPartChoice + 1 >= int(partChoices.size())) return;
  ++currentPartChoice;
  currentDirection = 1;
  ShowPartChoice();
  if (auto* click = music.clickAudioSource.get(); click && music.bodyPartsSelectorClip)
    click->PlayOneShot(music.bodyPartsSelectorClip, 0.6f);
}

void MainGarageManager::PreviousPart() {
  if (currentPartKind < 0 || currentPartChoice <= 0) return;
  --currentPartChoice;
  currentDirection = -1;
  ShowPartChoice();
  if (auto* click = music.clickAudioSource.get(); click && music.bodyPartsSelectorClip)
    click->PlayOneShot(music.bodyPartsSelectorClip, 0.6f);
}

void MainGarageManager::ShowPartChoice() {
  if (currentPartKind < 0 || partChoices.empty() || !currentShowingArray) return;
  const BodyPartKind kind = BodyPartKind(currentPartKind);
  currentPartChoice = std::clamp(currentPartChoice, 0, int(partChoices.size()) - 1);
  // On the car: the factory piece for choice 0, else the loaded part (choice i is part i - 1).
  for (size_t i = 0; i < currentShowingArray->size(); ++i)
    SetActive((*currentShowingArray)[i], int(i) + 1 == currentPartChoice);
  if (const char* piece = body_parts::Info(kind).factoryPiece)
    if (rl::GameObject* parts = partsPivot.get())
      if (rl::GameObject* own = parts->FindChild(piece)) own->SetActive(currentPartChoice == 0);

  const PartChoice& choice = partChoices[size_t(currentPartChoice)];
  SetText(ui.partNameLabel, choice.title);
  SetText(ui.partCountLabel, std::to_string(currentPartChoice + 1) + " / " + std::to_string(partChoices.size()));
  if (auto* b = ui.partPrevButton.get()) b->SetIsEnabled(currentPartChoice > 0);
  if (auto* b = ui.partNextButton.get()) b->SetIsEnabled(currentPartChoice + 1 < int(partChoices.size()));
  // What the car has is installed; anything else is offered at its price.
  const bool fitted = choice.id == body_parts::FittedID(currentCarID, kind);
  currentCustomizationPrice = fitted ? 0 : choice.price;
  SetText(ui.partCostLabel, FormatN0(currentCustomizationPrice));
  SetActive(ui.partInstallButton ? ui.partInstallButton->gameObject() : nullptr, !fitted);
  SetActive(ui.partCostParent, !fitted);
  SetActive(ui.partInstalledSprite, fitted);
  SetText(ui.partInstallLabel, currentPartChoice == 0 ? "REFIT STOCK" : "INSTALL");
}

void MainGarageManager::ClosePartChooser() {
  if (currentPartKind < 0) return;
  const BodyPartKind kind = BodyPartKind(currentPartKind);
  for (auto* list : {&spoilers, &hoods, &roofScoops}) {
    for (auto& o : *list)
      if (o) engine().Destroy(o.get());
    list->clear();
  }
  currentShowingArray = nullptr;
  partChoices.clear();
  currentPartKind = -1;
  // The car shows what is stored (a part just installed, or what it had).
  body_parts::Fit(partsPivot.get(), currentCarID, kind, body_parts::FittedID(currentCarID, kind));
  SetActive(ui.partChooserParent, false);
  SetActive(ui.partsButtonsPivot, true);
  TweenCamera(-140, cameraStartZ, 0, 0, 5);
}

}  // namespace redline
