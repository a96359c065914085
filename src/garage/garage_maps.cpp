// garage_maps.cpp — the maps menu: one card per map in a sideways scrolling list, the centred
// card large; locked maps are unlocked for cash after the common confirmation; an unlocked map
// is started through the loading scene.
// Operations (callable by name): OpenMaps, ClickedMapArrowRight, ClickedMapArrowLeft,
// ClickedMapSelectButton, SelectMap, BackToCarsButton, CloseMapUnlocked; also BuildMapCards,
// SetActiveMapArrows, UnlockMap, UnlockMapYes (through ConfirmYes), ShowMapCard, CenteredMap.
#include "core/number_format.h"
#include "core/scene_loader_manager.h"
#include "core/the_manager.h"
#include "core/ui_refs.h"
#include "garage/map_cards.h"
#include "garage/main_garage_manager.h"
#include "garage/screens.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

namespace {

// The circuit race's scene, whose card shows the car's race records.
constexpr const char* kRaceSceneName = "RaceTrack";

// Alpha goes to zero before the object is activated, so it cannot flash at full opacity before the
// tween begins. An object without a widget is still activated.
void FadeFrom0(rl::GameObject* o) {
  if (!o) return;
  if (auto* w = o->GetComponent<rl::Widget>()) w->SetAlpha(0);
  o->SetActive(true);
  TheManager::AlphaTweener(o);
}
// Switches the camera component only; the object that carries it stays active.
void EnableGarageCamera(const MainGarageManager::Rig& rig, bool on) {
  if (auto* cam = rig.myCamera.get())
    if (auto* camera = cam->GetComponent<rl::Camera>()) camera->SetEnabled(on);
}
}  // namespace

void MainGarageManager::RegisterMapOperations() {
  ExposeAll(this, {
                      {"OpenMaps", &MainGarageManager::OpenMaps},
                      {"ClickedMapArrowRight", &MainGarageManager::ClickedMapArrowRight},
                      {"ClickedMapArrowLeft", &MainGarageManager::ClickedMapArrowLeft},
                      {"ClickedMapSelectButton", &MainGarageManager::ClickedMapSelectButton},
                      {"SelectMap", &MainGarageManager::SelectMap},
                      {"BackToCarsButton", &MainGarageManager::BackToCarsButton},
                      {"CloseMapUnlocked", &MainGarageManager::CloseMapUnlocked},
                  });
}

// ---- Opening -------------------------------------------------------------------------------

void MainGarageManager::OpenMaps() { StartSequence(OpenMapsCo()); }

// Starts the fade, waits a quarter of a second and only then swaps the car screens for the map
// screens. currentMenu is set before the wait, so that other code can see the change and
// BackToCarsButton can revoke it.
rl::Sequence MainGarageManager::OpenMapsCo() {
  currentMenu = "Maps";
  FadeFrom0(ui.nextFade.get());
  // Disabled before the wait, so these buttons cannot switch cars while the menu is changing.
  for (auto* arrow : {&ui.rightArrowCars, &ui.leftArrowCars})
    if (auto* b = arrow->get()) b->SetIsEnabled(false);
  co_await rl::WaitSeconds(0.25);
  if (currentMenu != "Maps") co_return;  // backed out during the fade
  // The pivot doubles as a "not built yet" mark: BuildMapCards destroys and clears it at its end,
  // so later openings reuse the existing cards.
  if (ui.mapMenuPivot) BuildMapCards();
  SetActiveArrows();
  SetActive(ui.carsMenuParent, false);
  SetActive(ui.carDashboardParent, false);
  SetActive(ui.topLeftButtonsParent, false);
  SetActive(ui.mapsMenuParent, true);
  SetActive(rig.carPosition, false);
  EnableGarageCamera(rig, false);
  ChangeTitle("MAPS");
}

// Keeps mapObjects, mapParents and mapKeepers parallel: one index means the same map in all three.
// If the scroll content is missing it returns before clearing mapMenuPivot, so the next opening
// tries again.
void MainGarageManager::BuildMapCards() {
  rl::ScrollView* scroll = ui.mapScroll.get();
  rl::GameObject* content = scroll ? scroll->content() : nullptr;
  if (!content) return;
  mapObjects = engine().resources().List("MapObjects/");
  if (mapObjects.empty()) rl::LogError("no maps to show: the content has no templates in MapObjects/");
  // Sized in advance so that each card lands at its template's index. A skipped template leaves an
  // empty entry, which the clean-up loop below looks for.
  mapParents.assign(mapObjects.size(), {});
  mapKeepers.assign(mapObjects.size(), {});
  ui.mapKMLabels.clear();
  ScreenBuilder b(*gameObject()->scene());
  const std::string lastMap = SaveData::GetString(keys::kLastMap);
  bool centred = false;
  for (size_t i = 0; i < mapObjects.size(); ++i) {
    auto t = engine().resources().Load<rl::Template>(mapObjects[i]);
    const MapKeeper* source = t ? t->GetComponent<MapKeeper>() : nullptr;
    if (!source) {
      rl::LogWarning("map \"" + mapObjects[i] + "\" has no MapKeeper; it gets no card");
      continue;
    }
    MapKeeper* keeper = screens::BuildMapCard(b, content, t->name(), int(i));
    // The template's name becomes the map ID, and the unlock, score and drift keys are built from
    // it. Renaming a template therefore cuts its map off from what the player has saved.
    keeper->mapID = t->name();
    keeper->mapTitle = source->mapTitle;
    keeper->mapPrice = source->mapPrice;
    keeper->mapSceneName = source->mapSceneName;
    keeper->trafficMode = source->trafficMode;
    SetText(keeper->titleLabel, keeper->mapTitle);
    SetText(keeper->costLabel, FormatN0(keeper->mapPrice));
    if (rl::Sprite* picture = keeper->mapTexture.get()) picture->SetSpriteName("MapTextures/" + keeper->mapID);
    ui.mapKMLabels.push_back(keeper->totalDriftKMLabel);
    if (auto* button = keeper->gameObject()->GetComponent<MapButton>()) button->mgm = this;
    mapParents[i] = keeper->gameObject();
    mapKeepers[i] = keeper;
    // Comes after the fields are copied, because it decides by mapID and mapSceneName what the
    // card shows.
    ShowMapCard(*keeper);
    if (keeper->mapID == lastMap) {
      currentMapArrayNo = int(i);
      centred = true;
    }
  }
  // Maps without a card leave no gap in the list.
  for (size_t i = mapParents.size(); i-- > 0;)
    if (!mapParents[i]) {
      // All three lists lose the same index, which keeps them parallel. Going from back to front
      // means an erase never shifts an entry that is still to be checked.
      mapParents.erase(mapParents.begin() + long(i));
      mapKeepers.erase(mapKeepers.begin() + long(i));
      mapObjects.erase(mapObjects.begin() + long(i));
      // Removing an entry before the last played map moves that map down by one: with the map at 3
      // and entry 1 empty, the index becomes 2. Without a match the index did not come from this
      // loop and is left alone.
      if (centred && currentMapArrayNo > int(i)) --currentMapArrayNo;
    }
  UpdateKMLabels();
  // When no card matches the last played map, the list is not scrolled and the index keeps its
  // earlier value.
  if (centred) StartSequence(UiCenterMap(currentMapArrayNo));
  engine().Destroy(ui.mapMenuPivot.get());
  ui.mapMenuPivot = nullptr;
}

// Brings a card in line with the save, both when it is built and after a purchase. The free map
// counts as unlocked without a stored flag. A locked card returns early, so its record labels are
// not filled until it is unlocked.
void MainGarageManager::ShowMapCard(MapKeeper& keeper) {
  const bool unlocked = SaveData::GetInt(keys::Map(keeper.mapID)) == 1 || keeper.mapID == kFreeMapID;
  keeper.unlocked = unlocked;
  SetActive(keeper.lockedParent, !unlocked);
  SetActive(keeper.unlockedParent, unlocked);
  if (!unlocked) return;
  if (keeper.mapSceneName == kRaceSceneName) {
    // The circuit: the current car's records there.
    const std::string car = SaveData::GetString(keys::kCurrentCarID);
    const float lap = SaveData::GetFloat(keys::Car(car, keys::kRaceBestLap));
    const int finish = SaveData::GetInt(keys::Car(car, keys::kRaceBestPosition));
    static const char* const kPlaces[] = {"-", "1ST", "2ND", "3RD", "4TH"};
    SetText(keeper.bestScoreCaption, "BEST LAP");
    // A lap time of zero or less means no lap is recorded and shows a dash.
    SetText(keeper.bestScoreLabel, lap > 0 ? FormatLapTime(lap) : "-");
    SetText(keeper.totalDriftCaption, "BEST FINISH");
    // Places outside 1 to 4 use entry 0, which keeps the index inside the table: 3 gives "3RD",
    // while 0 or 7 gives "-".
    SetText(keeper.totalDriftLabel, kPlaces[finish >= 1 && finish <= 4 ? finish : 0]);
    // This label now shows a finishing place, so the distance unit beside it is hidden.
    if (rl::Label* km = keeper.totalDriftKMLabel.get()) km->gameObject()->SetActive(false);
    return;
  }
  SetText(keeper.bestScoreLabel, FormatN0(SaveData::GetInt(keys::MapBestScore(keeper.mapID))));
  // Only the distance is scaled to the chosen unit; the score above is shown as stored.
  SetText(keeper.totalDriftLabel, FormatN0(SaveData::GetFloat(keys::MapTotalDrift(keeper.mapID)) * mileMultiplier));
}

rl::Sequence MainGarageManager::UiCenterMap(int index) {
  // The card to centre is fixed now: until it is centred the largest card is still the old one.
  co_await rl::NextFrame();
  // The index is checked after the wait, not before it, because the card list may have changed by
  // the time the sequence resumes.
  if (rl::ScrollView* scroll = ui.mapScroll.get())
    if (index >= 0 && size_t(index) < mapParents.size())
      if (rl::GameObject* card = mapParents[size_t(index)].get()) scroll->CenterOn(card);
  co_await rl::WaitRealSeconds(0.1);
}

// Goes by currentMapArrayNo and not by the scroll position. It returns null for an index outside
// the list, so callers must check the result before using it.
MapKeeper* MainGarageManager::CenteredMap() const {
  if (currentMapArrayNo < 0 || size_t(currentMapArrayNo) >= mapKeepers.size()) return nullptr;
  return mapKeepers[size_t(currentMapArrayNo)].get();
}

// ---- Arrows --------------------------------------------------------------------------------

void MainGarageManager::ClickedMapArrowRight() {
  // The index stops at the last card instead of wrapping: with three cards and index 2, 3 < 3
  // fails and only the arrows are refreshed.
  if (size_t(currentMapArrayNo + 1) < mapParents.size()) {
    ++currentMapArrayNo;
    StartSequence(UiCenterMap(currentMapArrayNo));
  }
  SetActiveMapArrows();
}

void MainGarageManager::ClickedMapArrowLeft() {
  if (currentMapArrayNo > 0 && !mapParents.empty()) {
    --currentMapArrayNo;
    StartSequence(UiCenterMap(currentMapArrayNo));
  }
  SetActiveMapArrows();
}

// With no cards, right is disabled as well. Each button is touched only when its state is wrong:
// an enabled right arrow on the last card has isEnabled equal to last, so it is switched off, and
// a second call changes nothing.
void MainGarageManager::SetActiveMapArrows() {
  const bool last = mapParents.empty() || size_t(currentMapArrayNo) + 1 >= mapParents.size();
  const bool first = currentMapArrayNo <= 0;
  if (rl::Button* right = ui.rightMapArrow.get(); right && right->isEnabled() == last) right->SetIsEnabled(!last);
  if (rl::Button* left = ui.leftMapArrow.get(); left && left->isEnabled() == first) left->SetIsEnabled(!first);
}

// Does nothing when pressed, but the name is registered above, so a call by name still finds it.
void MainGarageManager::ClickedMapSelectButton() {}

// ---- Unlocking -----------------------------------------------------------------------------

void MainGarageManager::UnlockMap() {
  MapKeeper* keeper = CenteredMap();
  // The first card and the free map are never for sale, and a map already marked as unlocked opens
  // no dialog.
  if (!keeper || currentMapArrayNo == 0 || keeper->mapID == kFreeMapID) return;
  if (SaveData::GetInt(keys::Map(keeper->mapID)) == 1) return;
  const std::string& p = TheManager::visit.currentPlayerName;
  const int cash = SaveData::GetInt(keys::Player(p, keys::kCash));
  if (cash < currentPrice) {
    NotEnoughCash();
    return;
  }
  // From here on the method only asks. No money moves until UnlockMapYes runs.
  FadeFrom0(ui.buyConfirmationParent.get());
  if (auto* pivot = ui.buyConfirmationPivot.get()) TheManager::ScaleTweener(pivot);
  SetActive(ui.diamondPriceConfirmationParent, false);
  SetActive(ui.cashPriceConfirmationParent, true);
  SetText(ui.buyConfirmationTitle, "UNLOCK " + keeper->mapTitle + "?");
  SetText(ui.confirmYesCaption, "YES, UNLOCK");
  SetText(ui.buyPriceLabel, FormatN0(currentPrice));
  SetText(ui.buyBankLabel, FormatN0(cash));
  // The buttons behind the dialog stay off through the purchase and its celebration;
  // CloseMapUnlocked turns them on again.
  SetActiveAllButtons(false);
}

// Looks up the centred map and reads the balance afresh instead of relying on what UnlockMap saw,
// since both may have changed while the dialog was open.
void MainGarageManager::UnlockMapYes() {
  MapKeeper* keeper = CenteredMap();
  if (!keeper) return;
  const std::string& p = TheManager::visit.currentPlayerName;
  const std::string wallet = keys::Player(p, keys::kCash);
  // A second yes (or a script) never unlocks twice or below the price.
  if (keeper->unlocked || SaveData::GetInt(keys::Map(keeper->mapID)) == 1 ||
      SaveData::GetInt(wallet) < keeper->mapPrice) {
    rl::LogWarning("UnlockMapYes: map " + keeper->mapID + " is unlocked already or the balance fell short");
    return;
  }
  {
    SaveData::Batch purchase;  // the price and the unlock together or not at all
    SaveData::AddInt(wallet, -keeper->mapPrice);
    SaveData::SetInt(keys::Map(keeper->mapID), 1);
  }
  // Runs after the batch has closed, as it reads the unlock flag back from the save. It also sets
  // keeper->unlocked, which SelectMap requires.
  ShowMapCard(*keeper);
  if (rl::Button* start = ui.nextMapButton.get()) start->SetIsEnabled(true);
  // The celebration.
  SetText(ui.mapUnlockedLabel, keeper->mapTitle);
  FadeFrom0(ui.mapUnlockedParent.get());
  if (auto* pivot = ui.mapUnlockedPivot.get()) TheManager::ScaleTweener(pivot);
  if (auto* bg = ui.mapUnlockedBackground.get()) TheManager::ColorTweener(bg);
  if (auto* vortex = ui.mapUnlockedVortex.get()) {
    TheManager::AlphaTweener(vortex);
    TheManager::ScaleTweener(vortex);
    TheManager::RotationTweener(vortex);
  }
  if (rl::AudioSource* fx = music.effectAudioSource.get(); fx && music.carPurchasedClip)
    fx->PlayOneShot(music.carPurchasedClip);
}

void MainGarageManager::CloseMapUnlocked() {
  SetActive(ui.mapUnlockedParent, false);
  SetActiveAllButtons(true);
}

// ---- Starting a map and going back ---------------------------------------------------------

void MainGarageManager::SelectMap() {
  MapKeeper* keeper = CenteredMap();
  if (!keeper || !keeper->unlocked) return;
  // Checked before anything is stored, so choosing a map whose scene is absent leaves the last
  // map, the mode and the current car unchanged.
  if (!engine().HasScene(keeper->mapSceneName)) {
    OpenMessage("  " + keeper->mapTitle + " is still being built. Try another map for now.");
    return;
  }
  // BuildMapCards reads this key to decide which card to centre when the menu is next built.
  SaveData::SetString(keys::kLastMap, keeper->mapID);
  TheManager::scene.currentMapID = keeper->mapID;
  TheManager::scene.trafficMode = keeper->trafficMode;
  // The car shown in the showroom drives when it is the player's; otherwise the stored current
  // car does.
  if (ShownCarOwned()) {
    SaveData::SetString(keys::kCurrentCarID, currentCarID);
    TheManager::currentCar.currentCarID = currentCarID;
  }
  ChangeTitle("START");
  StartSequence(SelectMapCo(keeper->mapSceneName));
}

// Takes the scene name by value, because the sequence resumes after its caller has returned and a
// reference could then outlive its string.
rl::Sequence MainGarageManager::SelectMapCo(std::string scene) {
  ShowFader(ui.fadeClose.get());
  co_await rl::WaitSeconds(0.3);
  SceneLoaderManager::LoadThroughLoader(scene);
}

// Setting currentMenu to "Garage" before the sequence waits makes a second press return at the
// first check. It also stops an OpenMapsCo that is still in its own wait, which then ends without
// showing the maps.
void MainGarageManager::BackToCarsButton() {
  if (currentMenu != "Maps") return;
  FadeFrom0(ui.nextFade.get());
  for (auto* arrow : {&ui.rightMapArrow, &ui.leftMapArrow})
    if (auto* b = arrow->get()) b->SetIsEnabled(false);
  ChangeTitle("GARAGE");
  currentMenu = "Garage";
  StartSequence(BackToCarsCo());
}

rl::Sequence MainGarageManager::BackToCarsCo() {
  co_await rl::WaitSeconds(0.35);
  // Undoes the disabling done by BackToCarsButton. OpenMapsCo does not refresh these arrows, so
  // they have to be right before the maps menu is hidden.
  SetActiveMapArrows();
  SetActive(ui.carsMenuParent, true);
  SetActive(ui.selectCarParent, true);
  SetActive(ui.topLeftButtonsParent, true);
  SetActive(ui.carDashboardParent, true);
  SetActive(ui.mapsMenuParent, false);
  SetActive(rig.carPosition, true);
  EnableGarageCamera(rig, true);
  SetActiveArrows();
}

}  // namespace redline
