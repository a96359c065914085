// garage_upgrade.cpp — the upgrade menu: six performance categories bought one level at a time
// for cash, each with its level, gauge, next price and max mark, and the purchase effect.
// Operations: OpenUpgrade, UpgradeEngine, UpgradeTurbo, UpgradeTires, UpgradeTransmission,
// UpgradeNitro, UpgradeSuspension, UpgradePerformanceVisual, DisableUpgradeVisual.
#include <random>

#include "core/number_format.h"
#include "core/the_manager.h"
#include "core/ui_refs.h"
#include "garage/camera_orbit.h"
#include "garage/main_garage_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

// Each category is exposed as its own operation, while the shared steps, Upgrade and
// RefreshUpgradeRow, stay internal. DisableUpgradeVisual is exposed too, because no method in the
// upgrade flow calls it.
void MainGarageManager::RegisterUpgradeOperations() {
  ExposeAll(this, {
                      {"OpenUpgrade", &MainGarageManager::OpenUpgrade},
                      {"UpgradeEngine", &MainGarageManager::UpgradeEngine},
                      {"UpgradeTurbo", &MainGarageManager::UpgradeTurbo},
                      {"UpgradeTires", &MainGarageManager::UpgradeTires},
                      {"UpgradeTransmission", &MainGarageManager::UpgradeTransmission},
                      {"UpgradeNitro", &MainGarageManager::UpgradeNitro},
                      {"UpgradeSuspension", &MainGarageManager::UpgradeSuspension},
                      {"DisableUpgradeVisual", &MainGarageManager::DisableUpgradeVisual},
                  });
}

namespace {
// Indexed by Category, like the arrays in MaxLevel, PriceUnit and LevelOf, so all four must keep
// the same order. A swap here alone would charge for one category and save the level under
// another's key.
constexpr std::string_view kLevelKeys[] = {keys::kCurrentEngineLevel, keys::kCurrentTurboLevel,
                                           keys::kCurrentTireLevel,   keys::kCurrentTransmissionLevel,
                                           keys::kCurrentNitroLevel,  keys::kCurrentSuspensionLevel};
}  // namespace

// The index is not range-checked: c must be below kCategoryCount.
int MainGarageManager::MaxLevel(Category c) const {
  const int levels[] = {engineMaxLevel,       turboMaxLevel, tiresMaxLevel,
                        transmissionMaxLevel, nitroMaxLevel, suspensionMaxLevel};
  return levels[c];
}

int MainGarageManager::PriceUnit(Category c) const {
  const int units[] = {enginePriceUnit,       turboPriceUnit, tiresPriceUnit,
                       transmissionPriceUnit, nitroPriceUnit, suspensionPriceUnit};
  return units[c];
}

// Returns a reference into the shared TheManager::currentCar, so Upgrade raises the live level
// through it.
int& MainGarageManager::LevelOf(Category c) {
  auto& car = TheManager::currentCar;
  int* levels[] = {&car.currentEngineLevel,       &car.currentTurboLevel, &car.currentTireLevel,
                   &car.currentTransmissionLevel, &car.currentNitroLevel, &car.currentSuspensionLevel};
  return *levels[c];
}

// The price of the next level, not the present one: with a unit of 500, level 2 and car level 3 it
// is 500 * 3 * 3 = 4500. The + 1 keeps the first upgrade, from level 0, from being free.
int MainGarageManager::UpgradePrice(Category c) const {
  return PriceUnit(c) * (LevelOf(c) + 1) * TheManager::currentCar.currentCarLevel;
}

void MainGarageManager::OpenUpgrade() {
  ChangeTitle("UPGRADE");
  // Looking at upgrades also makes the shown car the stored current car, as SelectCarButton does.
  SaveData::SetString(keys::kCurrentCarID, currentCarID);
  SetActive(ui.cameraAroundButton, false);
  TheManager::GetCurrentCarValues(true);
  // ConfirmYes has no branch for this menu: upgrades are bought at the press of their button, with
  // no question first.
  currentMenu = "Upgrade";
  if (auto* c = rig.cameraCenter.get()) {
    rl::Tween::RotateTo(c, {0, -145, -10}, 1, rl::Ease::InOutCubic, rl::LoopType::Once, rl::Space::World);
    rl::Tween::MoveTo(c, {-1, 0.67f, 0}, 1, rl::Ease::InOutCubic, rl::LoopType::Once, rl::Space::World);
  }
  if (auto* p = rig.cameraRotatePivot.get()) rl::Tween::RotateTo(p, {0, 0, 0}, 1, rl::Ease::InOutCubic);
  if (orbit) orbit->reset = true;
  if (rl::GameObject* menu = ui.upgradeParent.get()) {
    // Transparent before it is activated, so the menu doesn't flash at full strength ahead of its
    // fade.
    if (auto* w = menu->GetComponent<rl::Widget>()) w->SetAlpha(0);
    menu->SetActive(true);
    TheManager::AlphaTweener(menu);
  }
  SetActive(ui.selectCarParent, false);
  SetActive(ui.topLeftButtonsParent, false);
  SetActive(ui.backButtonObject, true);
  TheManager::GetCurrentPerformanceValues();
  // Last, because the rows read their levels from TheManager::currentCar, which must describe this
  // car by now.
  for (int c = 0; c < kCategoryCount; ++c) RefreshUpgradeRow(Category(c));
}

void MainGarageManager::RefreshUpgradeRow(Category c) {
  const int level = LevelOf(c), max = MaxLevel(c);
  if (auto* l = ui.levelLabels[c].get()) l->SetText(std::to_string(level));
  // The casts keep the fraction: level 3 of 5 fills 0.6, where integer division would give 0. A
  // maximum of 0 shows a full gauge instead of dividing by zero.
  if (auto* fill = ui.fillCircles[c].get())
    if (auto* s = fill->GetComponent<rl::Sprite>()) s->SetFillAmount(max > 0 ? float(level) / float(max) : 1.f);
  // A level above the maximum, say after the maximum was lowered, counts as full too.
  const bool atMax = level >= max;
  SetActive(ui.maxObjects[c], atMax);
  if (auto* b = ui.upgradeButtons[c].get()) b->gameObject()->SetActive(!atMax);
  if (auto* l = ui.priceLabels[c].get()) l->SetText(FormatN0(UpgradePrice(c)));
}

void MainGarageManager::Upgrade(Category c) {
  // A category at its top has no button; a call anyway (a script, a key) buys nothing.
  if (LevelOf(c) >= MaxLevel(c)) return;
  // Taken before the level rises, since UpgradePrice depends on it; computed later, it would
  // charge for the level after.
  const int price = UpgradePrice(c);
  currentCustomizationPrice = price;
  const std::string cash = keys::Player(TheManager::visit.currentPlayerName, keys::kCash);
  // A balance equal to the price is enough. When short, the market opens with cash and level
  // untouched.
  if (SaveData::GetInt(cash) < price) {
    OpenMarket();
    return;
  }
  const std::string key = keys::Car(TheManager::currentCar.currentCarID, kLevelKeys[c]);
  {
    SaveData::Batch purchase;  // the price and the level together or not at all
    SaveData::AddInt(cash, -price);
    // The saved level and the one in memory are raised separately, so both steps must stay for the
    // menu and the save to agree.
    SaveData::SetInt(key, SaveData::GetInt(key) + 1);
  }
  // Before the refresh, so the row shows the new level and the following price: 4500 becomes 500 *
  // 4 * 3 = 6000.
  LevelOf(c) += 1;
  if (auto* b = ui.upgradeButtons[c].get()) UpgradePerformanceVisual(b->gameObject());
  RefreshUpgradeRow(c);
  UpdatePerformanceBars();
  UpdateMainLabels();
}

// The operations called by name take no argument, so each category needs a wrapper of its own.
void MainGarageManager::UpgradeEngine() { Upgrade(Engine); }
void MainGarageManager::UpgradeTurbo() { Upgrade(Turbo); }
void MainGarageManager::UpgradeTires() { Upgrade(Tires); }
void MainGarageManager::UpgradeTransmission() { Upgrade(Transmission); }
void MainGarageManager::UpgradeNitro() { Upgrade(Nitro); }
void MainGarageManager::UpgradeSuspension() { Upgrade(Suspension); }

void MainGarageManager::UpgradePerformanceVisual(rl::GameObject* pos) {
  // Seeded once and kept between calls, so successive purchases continue one random sequence.
  static std::mt19937 pick{std::random_device{}()};
  if (auto* source = music.effectAudioSource.get(); source && !music.installPartClips.empty()) {
    // Both bounds are inclusive: three clips give 0 to 2. The empty check above matters because
    // size() - 1 would wrap around to a huge index.
    std::uniform_int_distribution<size_t> any(0, music.installPartClips.size() - 1);
    source->PlayOneShot(music.installPartClips[any(pick)], 0.5f);
  }
  if (auto* click = music.clickAudioSource.get(); click && music.upgradeClip)
    click->PlayOneShot(music.upgradeClip, 0.7f);
  rl::GameObject* effect = ui.upgradeEffectParent.get();
  if (!effect || !pos) return;
  // Over the button that was pressed: the effect joins the button's card, centred on the button.
  effect->SetParent(pos->parent(), /*worldPositionStays=*/false);
  // The local position can be copied as it is only because both objects now share a parent.
  effect->transform().SetLocalPosition(pos->transform().localPosition());
  if (auto* w = effect->GetComponent<rl::Widget>()) {
    if (auto* target = pos->GetComponent<rl::Widget>()) {
      w->SetAnchor(target->anchor());
      w->SetPivot(target->pivot());
    }
    w->SetAlpha(0);
  }
  effect->SetActive(true);
  TheManager::AlphaTweener(effect);
  if (auto* arrow = ui.upgradeEffectArrow.get()) TheManager::PositionTweener(arrow);
}

// One effect object serves every category; the next purchase moves it and switches it on again.
void MainGarageManager::DisableUpgradeVisual() { SetActive(ui.upgradeEffectParent, false); }

}  // namespace redline
