// garage_apply.cpp — how every customisation editor ends: the install button asks with the
// price and the balance, yes takes the cash and stores the editor's values for the current car
// by the editor's name (a body part too: the chooser is garage_parts.cpp), and the back step closes
// the editor showing the car as now stored. Also the body-part loaders of the parts menu.
// Operations (callable by name): ConfirmationAskCustomization, BuyCustomizationYes,
// InstantiateSpoilers, InstantiateHoods, InstantiateRoofScoops; ApplyChanges, StoreByName,
// UpdateShowingPart, ShowInstall, ShowPrice.
#include <random>
#include <set>

#include "core/body_parts.h"
#include "core/number_format.h"
#include "core/the_manager.h"
#include "core/ui_refs.h"
#include "garage/main_garage_manager.h"
#include "garage/tuning_color_setter.h"
#include "garage/tuning_stance_setter.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/widget.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

namespace {
// Takes the colour by value, so the caller's colour keeps its alpha and only the returned copy is
// forced to 1.
rl::Color Opaque(rl::Color c) {
  c.a = 1;
  return c;
}
}  // namespace

void MainGarageManager::RegisterApplyOperations() {
  ExposeAll(this, {
                      {"ConfirmationAskCustomization", &MainGarageManager::ConfirmationAskCustomization},
                      {"BuyCustomizationYes", &MainGarageManager::BuyCustomizationYes},
                      {"InstantiateSpoilers", &MainGarageManager::InstantiateSpoilers},
                      {"InstantiateHoods", &MainGarageManager::InstantiateHoods},
                      {"InstantiateRoofScoops", &MainGarageManager::InstantiateRoofScoops},
                  });
}

// The install button and its cost always show together, and the installed mark shows exactly when
// they don't. ConfirmationAskCustomization relies on this: it reads the button's visibility as the
// sign that something is on offer.
void MainGarageManager::ShowInstall(bool install) {
  SetActive(ui.installButton, install);
  SetActive(ui.customizationCostParent, install);
  SetActive(ui.installedSprite, !install);
}

// Sets the amount that is really charged as well as the text. ApplyChanges takes
// currentCustomizationPrice, so changing the label alone would show one price and take another.
// The price is stored even when the label is absent.
void MainGarageManager::ShowPrice(int price) {
  currentCustomizationPrice = price;
  if (auto* l = ui.customizationCostLabel.get()) l->SetText(FormatN0(price));
}

// ---- Asking and applying -------------------------------------------------------------------

void MainGarageManager::ConfirmationAskCustomization() {
  // Only an editor (or the parts chooser) whose install button is up has something to install.
  const bool offered = (ui.installButton && ui.installButton->activeInHierarchy()) ||
                       (ui.partInstallButton && ui.partInstallButton->gameObject()->activeInHierarchy());
  // The operation can be called by name at any time, so it checks for itself that an editor is
  // open and that one of the two install buttons is visible, parents included.
  if (currentCustomizationName.empty() || !offered) return;
  const std::string wallet = keys::Player(TheManager::visit.currentPlayerName, keys::kCash);
  // A balance equal to the price is enough: with 500 in cash a price of 500 passes and leaves 0,
  // while 499 ends in NotEnoughCash.
  if (SaveData::GetInt(wallet) < currentCustomizationPrice) {
    NotEnoughCash();
    return;
  }
  if (rl::GameObject* panel = ui.buyConfirmationParent.get()) {
    // The alpha is zeroed before the panel is activated, so it doesn't appear at full strength
    // before the tween takes over.
    if (auto* w = panel->GetComponent<rl::Widget>()) w->SetAlpha(0);
    panel->SetActive(true);
    TheManager::AlphaTweener(panel);
  }
  if (auto* pivot = ui.buyConfirmationPivot.get()) TheManager::ScaleTweener(pivot);
  SetActiveAllButtons(false);
  if (auto* l = ui.buyConfirmationTitle.get()) l->SetText("APPLY THIS CHANGE?");
  if (auto* l = ui.confirmYesCaption.get()) l->SetText("YES, APPLY");
  if (auto* l = ui.buyPriceLabel.get()) l->SetText(FormatN0(currentCustomizationPrice));
  if (auto* l = ui.buyBankLabel.get()) l->SetText(FormatN0(SaveData::GetInt(wallet)));
  // The panel has a cash row and a diamond row. Both are set each time, so the result doesn't
  // depend on what the panel showed before.
  SetActive(ui.cashPriceConfirmationParent, true);
  SetActive(ui.diamondPriceConfirmationParent, false);
}

// The panel is hidden first, so it is gone whichever way ApplyChanges ends: stored, refused for
// lack of cash, or nothing to store.
void MainGarageManager::BuyCustomizationYes() {
  SetActive(ui.buyConfirmationParent, false);
  ApplyChanges();
}

// Gate for ApplyChanges, to be kept in step with StoreByName. A name that StoreByName handles but
// this set lacks is never stored from the Visual menu. A name listed here without a branch there
// passes the gate, then ends in a warning with nothing paid.
bool MainGarageManager::StoresSomething(const std::string& name) const {
  static const std::set<std::string> kNames = {"FULL BODY PAINT",
                                               "RIMS PAINT",
                                               "CALIPER PAINT",
                                               "HOOD PAINT",
                                               "ROOF PAINT",
                                               "SPOILER PAINT",
                                               "FULL BODY METAL",
                                               "RIMS METAL",
                                               "HOOD METAL",
                                               "ROOF METAL",
                                               "SPOILER METAL",
                                               "CALIPER METAL",
                                               "WINDOW TINT",
                                               "PLAIN VINYLS",
                                               "COLORFUL VINYLS",
                                               "CAMOUFLAGE VINYLS",
                                               "LEDS",
                                               "LEDS OFF",
                                               "RIMS",
                                               "TUNING STANCE"};
  // In the parts menu a chooser must be open (currentPartKind of 0 or more) and the name must be a
  // known body part. Whether the two agree is tested later, in StoreByName.
  if (currentMenu == "Parts") return currentPartKind >= 0 && body_parts::ByName(name) != nullptr;
  return currentMenu == "Visual" && kNames.count(name) > 0;
}

void MainGarageManager::ApplyChanges() {
  // Nothing to store (the parts menu without a chooser, or no editor open): nothing is paid
  // either.
  if (!StoresSomething(currentCustomizationName)) {
    rl::LogWarning("ApplyChanges: nothing to install for \"" + currentCustomizationName + "\" in menu \"" +
                   currentMenu + "\"; nothing paid");
    // Going back closes the editor here too, unlike the shortage of cash below, which returns
    // without BackButton.
    BackButton();
    return;
  }
  // The price, tested again here: a second press or a script never pays below the balance.
  const std::string wallet = keys::Player(TheManager::visit.currentPlayerName, keys::kCash);
  if (SaveData::GetInt(wallet) < currentCustomizationPrice) {
    rl::LogWarning("ApplyChanges: the balance fell short of " + std::to_string(currentCustomizationPrice) +
                   "; nothing stored");
    NotEnoughCash();
    return;
  }
  {
    // The price and every value of the editor reach the save together or not at all.
    // The editor's values, by its name, and only when they were stored the price: an editor
    // with nothing chosen (an empty list) takes nothing.
    SaveData::Batch purchase;
    // The values are written before the cash is taken, and the result decides whether it is taken
    // at all. Every branch of StoreByName must therefore return false before its first write, or
    // true after its last; a false after a partial write would give away part of the change.
    if (StoreByName(currentCustomizationName)) {
      SaveData::AddInt(wallet, -currentCustomizationPrice);
    } else {
      rl::LogWarning("ApplyChanges: \"" + currentCustomizationName + "\" had nothing to store; nothing paid");
    }
  }
  // The editor closes; its restore step shows the car as stored now.
  BackButton();
}

void MainGarageManager::PlayPaintSound() {
  if (auto* s = music.effectAudioSource.get(); s && music.visualPaintClip) s->PlayOneShot(music.visualPaintClip);
}

// The empty check comes first because size() - 1 on an empty list would wrap round to a huge
// unsigned number. The distribution includes both ends, so three clips give 0, 1 or 2. The
// generator is static and is seeded once, on the first call that gets this far.
void MainGarageManager::PlayInstallSound() {
  auto* s = music.effectAudioSource.get();
  if (!s || music.installPartClips.empty()) return;
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, music.installPartClips.size() - 1);
  s->PlayOneShot(music.installPartClips[pick(random)], 0.7f);
}

bool MainGarageManager::StoreByName(const std::string& name) {
  // A body part: the chooser's choice becomes the fitted one.
  if (const BodyPartKindInfo* kind = body_parts::ByName(name)) {
    // The open chooser must be of the same kind as the name, or its index would pick from another
    // kind's list. The sign is tested before the cast to size_t, which would turn -1 into a very
    // large number.
    if (currentPartKind != int(kind->kind) || currentPartChoice < 0 || size_t(currentPartChoice) >= partChoices.size())
      return false;
    SaveData::SetString(keys::Car(TheManager::currentCar.currentCarID, kind->key),
                        partChoices[size_t(currentPartChoice)].id);
    PlayInstallSound();
    return true;
  }
  TuningColorSetter* tcs = ui.tuningColorSetter.get();
  if (!tcs) return false;
  const std::string& id = TheManager::currentCar.currentCarID;
  // Builds the per-car key from a part and a property: "Hood" and "Color" give "CurrentHoodColor",
  // which keys::Car combines with the car's id. These strings name saved values, so changing a
  // part name in the code below loses touch with what players have stored.
  auto key = [&](const std::string& part, const char* what) { return keys::Car(id, "Current" + part + what); };
  // A finish is always three values. Storing a paint therefore also stores the setter's present
  // softness and metallic, and storing a metal also stores a colour.
  auto storeFinish = [&](const std::string& part, const rl::Color& colour) {
    SaveData::SetColor(key(part, "Color"), colour);
    SaveData::SetFloat(key(part, "Softness"), tcs->softness);
    SaveData::SetFloat(key(part, "Metallic"), tcs->metallic);
  };
  // Pairs the first word of an editor's name with the part name used in the keys. The two can
  // differ in more than case: "RIMS" stores under "Rim", so "RIMS PAINT" writes "CurrentRimColor".
  static const std::pair<const char*, const char*> kParts[] = {
      {"HOOD", "Hood"}, {"ROOF", "Roof"}, {"SPOILER", "Spoiler"}, {"RIMS", "Rim"}, {"CALIPER", "Caliper"}};
  const rl::Color paint = Opaque(tcs->color.ToRgb());

  if (name == "FULL BODY PAINT" || name == "FULL BODY METAL") {
    const rl::Color c = name == "FULL BODY PAINT" ? paint : tcs->colorToSet;
    // The full body covers four parts with three values each, twelve writes in all, and replaces
    // any separate hood, roof or spoiler finish. Rims and calipers keep theirs.
    for (const char* part : {"Body", "Hood", "Roof", "Spoiler"}) storeFinish(part, c);
    PlayPaintSound();
    return true;
  }
  // PAINT takes the colour mixed in the setter, made opaque, while METAL takes colorToSet as it
  // stands. Names are compared whole, so "FULL BODY PAINT" could not match here even without the
  // branch above.
  for (const auto& [prefix, part] : kParts) {
    if (name == std::string(prefix) + " PAINT") {
      storeFinish(part, paint);
      PlayPaintSound();
      return true;
    }
    if (name == std::string(prefix) + " METAL") {
      storeFinish(part, tcs->colorToSet);
      PlayPaintSound();
      return true;
    }
  }
  if (name == "WINDOW TINT") {
    rl::Color tint = tcs->color.ToRgb();
    // The one colour here whose alpha matters: it carries the tint's transparency, so it must not
    // go through Opaque as the paints do.
    tint.a = tcs->transparency;
    SaveData::SetColor(keys::Car(id, keys::kCurrentWindowColor), tint);
    PlayPaintSound();
    return true;
  }
  if (name == "PLAIN VINYLS" || name == "COLORFUL VINYLS" || name == "CAMOUFLAGE VINYLS") {
    // An empty vinyl list fails this test for any index, so the function returns false before
    // writing and the player keeps the cash.
    if (currentArrayNumber < 0 || size_t(currentArrayNumber) >= currentShowingNames.size()) return false;
    SaveData::SetString(keys::Car(id, keys::kCurrentVinylType), currentVinylListType);
    SaveData::SetString(keys::Car(id, keys::kCurrentVinylName), currentShowingNames[size_t(currentArrayNumber)]);
    SaveData::SetColor(keys::Car(id, keys::kCurrentVinylColor), Opaque(tcs->color.ToRgb()));
    // Called after the three vinyl values are written, so that a reading of the car's values can
    // find the new ones.
    TheManager::GetCurrentCarValues(true);
    PlayPaintSound();
    return true;
  }
  if (name == "LEDS") {
    SaveData::SetColor(keys::Car(id, keys::kCurrentCarLedColor), Opaque(tcs->color.ToRgb()));
    SaveData::SetInt(keys::Car(id, keys::kCarLedEnabled), 1);
    PlayInstallSound();
    return true;
  }
  if (name == "LEDS OFF") {
    // Only the switch is cleared. The stored LED colour stays in the save until "LEDS" writes a
    // new one.
    SaveData::SetInt(keys::Car(id, keys::kCarLedEnabled), 0);
    PlayInstallSound();
    return true;
  }
  if (name == "RIMS") {
    if (currentArrayNumber < 0 || size_t(currentArrayNumber) >= rimIDs.size()) return false;
    // The rim and the tyre size are each set both in the current car in memory and in the save;
    // changing one without the other would leave the two disagreeing until the car is read again.
    TheManager::currentCar.currentRimID = rimIDs[size_t(currentArrayNumber)];
    PlayInstallSound();
    SaveData::SetString(keys::Car(id, keys::kCurrentRimID), TheManager::currentCar.currentRimID);
    SaveData::SetString(keys::Car(id, keys::kCurrentTireSizeID), selectedTireSizeID);
    TheManager::currentCar.currentTireSizeID = selectedTireSizeID;
    return true;
  }
  if (name == "TUNING STANCE") {
    TuningStanceSetter* stance = ui.tuningStanceSetter.get();
    rl::Slider* camber = ui.camberSlider.get();
    rl::Slider* height = ui.heightSlider.get();
    // All three are needed before anything is written, so a missing slider can't leave a new
    // camber stored beside an old height.
    if (!stance || !camber || !height) return false;
    // The save holds the converted values, not the slider positions: a camber slider at 0.5 with a
    // multiplier of 10 would store 5. Height goes through HeightFor instead of a plain factor.
    SaveData::SetFloat(keys::Car(id, keys::kCurrentCamberValue), camber->value() * stance->camberMultiplier);
    SaveData::SetFloat(keys::Car(id, keys::kCurrentSuspensionHeightValue),
                       TuningStanceSetter::HeightFor(height->value()));
    PlayInstallSound();
    return true;
  }
  // Reached only by a name that no branch knows; the false makes ApplyChanges leave the cash
  // alone.
  rl::LogWarning("no stored values for the customisation \"" + name + "\"");
  return false;
}

// ---- Body parts ------------------------------------------------------------------------------

std::vector<rl::Ref<rl::GameObject>> MainGarageManager::InstantiateBodyParts(const char* folder) {
  // Without a pivot, or with nothing in the folder, the result is an empty list. Templates that
  // fail to load or to instantiate are skipped, so an index into the result counts the parts that
  // were built, not the files listed.
  std::vector<rl::Ref<rl::GameObject>> out;
  rl::GameObject* pivot = partsPivot.get();
  if (!pivot) return out;
  auto& r = engine().resources();
  // For a car with id "A" and the folder "Hoods" this gives "CarParts/A/Hoods/", so each car has
  // its own set of parts.
  const std::string path = "CarParts/" + TheManager::currentCar.currentCarID + "/" + folder + "/";
  for (const std::string& p : r.List(path)) {
    auto t = r.Load<rl::Template>(p);
    if (!t) continue;
    rl::GameObject* o = rl::Instantiate(*t, pivot, pivot->transform().position(), pivot->transform().rotation());
    if (!o) continue;
    // Shown one at a time by the chooser.
    o->SetActive(false);
    out.push_back(o);
  }
  return out;
}

void MainGarageManager::InstantiateSpoilers() {
  // The old objects are destroyed before the list is replaced, because the assignment below drops
  // the references to them and they would stay under the pivot. Entries whose object has already
  // gone are skipped. Hoods and roof scoops follow the same order.
  for (auto& o : spoilers)
    if (o) engine().Destroy(o.get());
  spoilers = InstantiateBodyParts("Spoilers");
}

void MainGarageManager::InstantiateHoods() {
  for (auto& o : hoods)
    if (o) engine().Destroy(o.get());
  hoods = InstantiateBodyParts("Hoods");
}

void MainGarageManager::InstantiateRoofScoops() {
  for (auto& o : roofScoops)
    if (o) engine().Destroy(o.get());
  roofScoops = InstantiateBodyParts("RoofScoops");
}

void MainGarageManager::UpdateShowingPart() {
  if (!currentShowingArray || currentShowingArray->empty()) return;
  const int n = int(currentShowingArray->size());
  // Expects currentArrayNumber to have been moved already, and steps back by the direction to find
  // the part to hide. At index 3 with direction +1 it hides 2 and shows 3; with direction -1 it
  // hides 4 instead.
  const int previous = currentArrayNumber - currentDirection;
  // Each index is tested by itself, so one that falls outside the list is skipped without stopping
  // the other.
  if (previous >= 0 && previous < n) SetActive((*currentShowingArray)[size_t(previous)], false);
  if (currentArrayNumber >= 0 && currentArrayNumber < n)
    SetActive((*currentShowingArray)[size_t(currentArrayNumber)], true);
}

}  // namespace redline
