// garage_drive.cpp — the drive choice and leaving for the map through the loading scene.
// Operations (callable by name): DriveButton, OpenMapsButton, FreeModeButton, TrafficModeButton;
// the DriveCo sequence.
#include "core/scene_loader_manager.h"
#include "core/the_manager.h"
#include "garage/camera_orbit.h"
#include "garage/main_garage_manager.h"
#include "garage/map_cards.h"
#include "platform/tween/tween.h"
#include "platform/engine/engine.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

void MainGarageManager::RegisterDriveOperations() {
  ExposeAll(this, {
                      {"DriveButton", &MainGarageManager::DriveButton},
                      {"OpenMapsButton", &MainGarageManager::OpenMapsButton},
                      {"FreeModeButton", &MainGarageManager::FreeModeButton},
                      {"TrafficModeButton", &MainGarageManager::TrafficModeButton},
                  });
}

// Only opens the choice between the modes; FreeModeButton or TrafficModeButton then starts the
// loading. The shown car is written to the save and to TheManager, so both name the same car
// before the scene changes.
void MainGarageManager::DriveButton() {
  currentMenu = "Drive";
  SaveData::SetString(keys::kCurrentCarID, currentCarID);
  TheManager::currentCar.currentCarID = currentCarID;
  if (ui.firstMenuParent) ui.firstMenuParent->SetActive(false);
  if (ui.carsMenuParent) ui.carsMenuParent->SetActive(false);
  if (ui.driveParent) ui.driveParent->SetActive(true);
  // The camera centre keeps the height it started with; only x and z move to fixed values, over
  // one second.
  if (auto* center = rig.cameraCenter.get()) {
    rl::Tween::RotateTo(center, {0, 40, 0}, 1, rl::Ease::InOutCubic, rl::LoopType::Once, rl::Space::World);
    rl::Tween::MoveTo(center, {0, startedCameraCenterPos.y, 0.1f}, 1, rl::Ease::InOutCubic, rl::LoopType::Once,
                      rl::Space::World);
  }
  if (auto* pivot = rig.cameraRotatePivot.get()) rl::Tween::RotateTo(pivot, {0, 0, 0}, 1, rl::Ease::InOutCubic);
  if (orbit) orbit->reset = true;
  if (auto* pivot = ui.driveModesPivot.get()) {
    TheManager::PositionTweener(pivot);
    pivot->transform().SetLocalPosition({250, 0, 0});
  }
}

// Loads at once, without the fade of DriveCo. It checks no ownership itself and leaves the traffic
// mode and map ID as they were last set.
void MainGarageManager::OpenMapsButton() {
  // The showroom's drive entry: the shown, owned car straight to the map.
  SaveData::SetString(keys::kCurrentCarID, currentCarID);
  TheManager::currentCar.currentCarID = currentCarID;
  SceneLoaderManager::LoadThroughLoader("Freeroam");
}

// Differs from TrafficModeButton only in the flag. Both set the mode and map before starting the
// sequence, as the load follows without reading anything from the garage.
void MainGarageManager::FreeModeButton() {
  TheManager::scene.trafficMode = false;
  TheManager::scene.currentMapID = kFreeMapID;  // the Freeroam world's card keeps its records
  StartSequence(DriveCo());
}

void MainGarageManager::TrafficModeButton() {
  TheManager::scene.trafficMode = true;
  TheManager::scene.currentMapID = kFreeMapID;
  StartSequence(DriveCo());
}

// Gives the fader 0.3 seconds to cover the screen before the scene is replaced.
rl::Sequence MainGarageManager::DriveCo() {
  ShowFader(ui.fadeClose.get());
  co_await rl::WaitSeconds(0.3);
  SceneLoaderManager::LoadThroughLoader("Freeroam");
}

}  // namespace redline
