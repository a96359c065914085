// garage_start.cpp — creation and start of the garage: first-launch settings, the per-car
// defaults of a newly owned car, counters, faders and the opening state.
// Operations: SetFirstTimeSettings, SetCarPrefs. Awake has each concern file register the
// operations it owns as callable by name.
#include <nlohmann/json.hpp>

#include "ads/advertisements.h"
#include "core/player_settings.h"
#include "core/stock_car_properties.h"
#include "core/the_manager.h"
#include "garage/main_garage_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "platform/render/light.h"
#include "platform/sky/sky.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

// Brings the garage from a newly created controller to its opening state. Awake claims Instance,
// registers the callable operations, restores the hour and the counters, writes the first-launch
// defaults if needed, and only then builds the cars and fills labels and arrows; Start launches
// the running loop. What must outlast one controller sits in statics, in TheManager::visit or in
// the save. SetCarPrefs is shared with the showroom's purchase and works on whatever scp and
// currentCarID hold at the time.
MainGarageManager* MainGarageManager::Instance = nullptr;
// Static, so it outlives the controller: the first garage of the process starts at 12, and a
// reloaded one takes the hour kept in TheManager::visit.
bool MainGarageManager::hourSet = false;

void MainGarageManager::Awake() {
  // One garage controller at a time.
  if (Instance && Instance != this) {
    rl::LogWarning("a second garage controller was created; it removes itself");
    engine().Destroy(gameObject());
    return;
  }
  Instance = this;
  gameObject()->scene()->RegisterController(this);
  RegisterCarOperations();
  RegisterLabelOperations();
  RegisterPromptOperations();
  RegisterDriveOperations();
  RegisterNavigationOperations();
  RegisterShowroomOperations();
  RegisterUpgradeOperations();
  RegisterBankOperations();
  RegisterPaintOperations();
  RegisterVinylOperations();
  RegisterWheelOperations();
  RegisterApplyOperations();
  RegisterPartOperations();
  RegisterMapOperations();
  RegisterAdOperations();

  // The privacy policy until it is accepted.
  if (ui.PrivacyPolicyPanel) ui.PrivacyPolicyPanel->SetActive(SaveData::GetInt(keys::kAcceptPrivacyPolicy) != 1);

  // Time of day: keep the hour the player last saw in this process.
  if (hourSet) {
    rl::Sky::Get().SetHour(TheManager::visit.theGameHour);
  } else {
    rl::Sky::Get().SetHour(12);
    TheManager::visit.theGameHour = 12;
    hourSet = true;
  }

  // Scene state.
  TheManager::scene.menu = true;
  garageLoaded = false;
  if (rig.myCamera) cameraStartZ = rig.myCamera->transform().localPosition().z;
  currentMenu = "Garage";
  if (rig.cameraCenter) startedCameraCenterPos = rig.cameraCenter->transform().position();
  TheManager::visit.currentPlayerName.clear();
  engine().SetTargetFrameRate(60);
  TheManager::scene.currentScene = "MainGarage";
  TheManager::GetMaterials();

  // Openings ever.
  mainGarageOpened = SaveData::GetInt(keys::kMainGarageOpenedNew);
  SaveData::AddInt(keys::kMainGarageOpenedNew, 1);

  // Narrow screens see the car from a little further back.
  if (engine().screen().aspect() <= 1.5f && rig.screenRatioPivot) {
    auto& t = rig.screenRatioPivot->transform();
    t.SetLocalPosition(t.localPosition() - rl::Vec3(0, 0, 0.5f));
  }

  // First launch.
  if (SaveData::GetInt(keys::kGameStatus) == 0) {
    SaveData::Batch firstLaunch;  // settings, the stock car and "done" together or not at all
    SetFirstTimeSettings();
    scpTemplate = engine().resources().Load<rl::Template>("CarPrefabs/010_Car");
    scp = scpTemplate ? scpTemplate->GetComponent<StockCarProperties>() : nullptr;
    SaveData::SetString(keys::kCurrentCarID, "010");
    SaveData::SetInt(keys::Ownership("010"), 1);
    currentCarID = "010";
    // First launch is done only once the car's defaults are in: with its template broken or
    // missing, the next start (with the content mended) sets them up again.
    if (SetCarPrefs()) {
      SaveData::SetInt(keys::kGameStatus, 1);
      newCareerCreated = true;
    } else {
      rl::LogError("first launch is not complete: the stock car's defaults could not be written");
    }
  }

  // A new player is welcomed once the privacy policy is accepted (now, or when it is).
  if (newCareerCreated && SaveData::GetInt(keys::kAcceptPrivacyPolicy) == 1) ShowCareerCreatedParent();

  // Openings in this process: the first shows the start fader, later ones the loading fader.
  TheManager::visit.mainGarageOpenedCount += 1;
  startFaderShown = TheManager::visit.mainGarageOpenedCount == 1;
  ShowFader(startFaderShown ? ui.startFader.get() : ui.loadingFader.get());

  // The follow-reward button, for returning players who are online.
  if (ui.instaFollowButton) {
    const bool show = mainGarageOpened > 1 && SaveData::GetInt(keys::kInstagramFollowed) != 1 &&
                      rl::Device::reachability() != rl::NetworkReachability::NotReachable;
    ui.instaFollowButton->SetActive(show);
    if (show) {
      TheManager::AlphaTweener(ui.instaFollowButton.get());
      TheManager::PositionTweener(ui.instaFollowButton.get());
    }
  }

  // Sound plays again (a map may have paused it).
  rl::AudioListener::SetPaused(false);

  // Point at the bank until it has been opened once (not on the first opening).
  if (SaveData::GetInt(keys::kBankOpened) != 1 && TheManager::visit.mainGarageOpenedCount > 1) {
    if (auto* arrow = ui.bankAdvisorArrow.get()) {
      arrow->SetActive(true);
      if (auto* w = arrow->GetComponent<rl::Widget>()) w->SetAlpha(0);
      TheManager::AlphaTweener(arrow);
    }
    if (ui.askRewardedParent) ui.askRewardedParent->SetActive(false);
  }

  // A display car of every template; the player's car shows on the turntable in its paint.
  InstantiateCars();

  // Where the camera starts, for the menus that move it and back.
  if (rig.cameraCenter) startCamCenterPosition = rig.cameraCenter->transform().position();
  if (rig.cameraAnimPivot) startCamPivotPosition = rig.cameraAnimPivot->transform().position();

  // Distance units as stored.
  if (const auto miles = PlayerSettings::StoredMiles()) *miles ? UseMile() : UseKM();

  // The cash, level and car labels, and the settings' button colours.
  UpdateMainLabels();
  ColorSettingButtons();

  // Where the camera's animation pivot rests.
  if (rig.cameraAnimPivot) camAnimStartPosition = rig.cameraAnimPivot->transform().localPosition();

  // Brake lights half lit; the garage's sun casts no shadows.
  TheManager::SetBrakeMaterial(0.5f);
  if (rl::GameObject* sun = rl::Engine::Get().Find("sun")) rig.directionalLight = sun->GetComponent<rl::Light>();
  if (rl::Light* sun = rig.directionalLight.get()) sun->shadows = false;

  // The showroom arrows, the title and the camera the game follows.
  SetActiveArrows();
  if (ui.titleLabel) ui.titleLabel->SetText("GARAGE");
  TheManager::handles.cameraPosition = rig.myCamera.get();

  // The record labels and the graphics level.
  UpdateRecordLabels();
  SetGraphicsQuality();
}

void MainGarageManager::Start() {
  StartSequence(PlayLoop());
  if (ui.renderedTextureObject) ui.renderedTextureObject->SetActive(false);
  rl::Device::StartCrashReporter();
  // Entered from a map's shop: the car shop is the showroom, the tuning shop the upgrades.
  const std::string opensAt = TheManager::scene.garageOpensAt;
  TheManager::scene.garageOpensAt.clear();
  if (opensAt == "Showroom" || opensAt == "Upgrades") OpenCars();
  if (opensAt == "Upgrades") OpenUpgrade();
}

void MainGarageManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  Advertisements::ClearHandlers(kSceneName, this);
}

// A missing fader is simply skipped, so callers can pass an unset reference's pointer. The storage
// permission sequence uses it too, before reloading the scene.
void MainGarageManager::ShowFader(rl::GameObject* fader) {
  if (!fader) return;
  fader->SetActive(true);
  TheManager::AlphaTweener(fader);
}

void MainGarageManager::SetFirstTimeSettings() {
  SaveData::SetInt(keys::kCurrentGraphicsLevel, 1);
  // Two separate volumes share one key name: this one is stored per player at 0.5, the one below
  // without a player at 1.0.
  SaveData::SetFloat(keys::Player(TheManager::visit.currentPlayerName, keys::kAudioVolume), 0.5f);
  SaveData::SetString(keys::kDistanceUnit, "KM");
  SaveData::SetFloat(keys::kAudioVolume, 1.0f);
  SaveData::SetFloat(keys::kCarViewDistanceMultiplier, 1.0f);
}

// Writes the full set of defaults for currentCarID and overwrites whatever is stored, so calling
// it for a car already customised would reset its look and tuning. Without stock data it writes
// nothing and returns false, and Awake then leaves first launch open.
bool MainGarageManager::SetCarPrefs() {
  if (!scp) {
    rl::LogError("SetCarPrefs: no stock data for car \"" + currentCarID + "\"; its defaults are not written");
    return false;
  }
  const std::string& id = currentCarID;
  // Prefixes each setting with the car's id, so every car keeps its own copy of these values.
  auto car = [&](std::string_view name) { return keys::Car(id, name); };
  SaveData::SetString(car(keys::kCurrentSpoilerID), "010");
  SaveData::SetString(car(keys::kCurrentRoofScoopID), "010");
  SaveData::SetString(car(keys::kCurrentTireSizeID), scp->stockTireSizeID);
  SaveData::SetString(car(keys::kCurrentTireType), "Standard");
  SaveData::SetString(car(keys::kCurrentRimID), scp->stockRimID);
  // Body, hood, roof and spoiler have separate keys but all start in the one stock colour.
  for (auto k : {keys::kCurrentBodyColor, keys::kCurrentHoodColor, keys::kCurrentRoofColor, keys::kCurrentSpoilerColor})
    SaveData::SetColor(car(k), scp->stockColor);
  SaveData::SetColor(car(keys::kCurrentCaliperColor), scp->stockCaliperColor);
  SaveData::SetString(car(keys::kCurrentVinylType), "Plain");
  SaveData::SetString(car(keys::kCurrentVinylName), "000");
  SaveData::SetColor(car(keys::kCurrentVinylColor), rl::Color::White());
  SaveData::SetColor(car(keys::kCurrentWindowColor), rl::Color::Clear());
  SaveData::SetColor(car(keys::kCurrentWindowStickerColor), rl::Color::White());
  SaveData::SetString(car(keys::kCurrentWindowStickerID), "000");
  SaveData::SetString(car(keys::kCurrentWindowStickerType), "First");
  SaveData::SetColor(car(keys::kCurrentRimColor), scp->stockRimColor);
  SaveData::SetString(car(keys::kCurrentTireSideID), "010");
  // Painted parts and calipers start with the same fixed finish for every car; only the rims below
  // take softness and metallic from the stock data.
  for (auto k : {keys::kCurrentBodySoftness, keys::kCurrentSpoilerSoftness, keys::kCurrentHoodSoftness,
                 keys::kCurrentRoofSoftness, keys::kCurrentCaliperSoftness})
    SaveData::SetFloat(car(k), 0.97f);
  for (auto k : {keys::kCurrentBodyMetallic, keys::kCurrentSpoilerMetallic, keys::kCurrentHoodMetallic,
                 keys::kCurrentRoofMetallic, keys::kCurrentCaliperMetallic})
    SaveData::SetFloat(car(k), 0.0f);
  SaveData::SetFloat(car(keys::kCurrentRimSoftness), scp->stockRimSoftness);
  SaveData::SetFloat(car(keys::kCurrentRimMetallic), scp->stockRimMetallic);
  SaveData::SetColor(car(keys::kCurrentWindowColor), scp->stockWindowColor);
  SaveData::SetString(car(keys::kCurrentBuildType), "Street");
  // Weight, suspension height and camber are copied into the save as starting values, which leaves
  // the stock data as it was.
  SaveData::SetFloat(car(keys::kCurrentWeight), scp->weight);
  SaveData::SetFloat(car(keys::kCurrentSuspensionHeightValue), scp->stockSuspensionHeight);
  SaveData::SetFloat(car(keys::kCurrentCamberValue), scp->stockCamber);
  SaveData::SetFloat(car(keys::kStockCarViewDistance), scp->stockCarViewDistance);
  SaveData::SetFloat(car(keys::kCurrentCarPointMultiplier), scp->stockLevelPointMultiplier);
  // Awake marks first launch as done only on this result. BuyCarYes can ignore it, having already
  // returned if scp was missing.
  return true;
}

}  // namespace redline
