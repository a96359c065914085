// garage_drive.cpp — the drive choice and leaving for the map through the loading scene.
// Operations (callable by name): DriveButton, FreeModeButton, TrafficModeButton; the DriveCo
// sequence.
#include "core/scene_loader_manager.h"
#include "core/the_manager.h"
#include "garage/main_garage_manager.h"
#include "platform/engine/engine.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

void MainGarageManager::RegisterDriveOperations() {
  Expose("DriveButton", [this] { DriveButton(); });
  Expose("FreeModeButton", [this] { FreeModeButton(); });
  Expose("TrafficModeButton", [this] { TrafficModeButton(); });
}

void MainGarageManager::DriveButton() {
  currentMenu = "Drive";
  SaveData::SetString(keys::kCurrentCarID, currentCarID);
  TheManager::currentCar.currentCarID = currentCarID;
  if (ui.firstMenuParent) ui.firstMenuParent->SetActive(false);
  if (ui.carsMenuParent) ui.carsMenuParent->SetActive(false);
  if (ui.driveParent) ui.driveParent->SetActive(true);
  if (auto* pivot = ui.driveModesPivot.get()) {
    TheManager::PositionTweener(pivot);
    pivot->transform().SetLocalPosition({250, 0, 0});
  }
}

void MainGarageManager::FreeModeButton() {
  TheManager::scene.trafficMode = false;
  StartSequence(DriveCo());
}

void MainGarageManager::TrafficModeButton() {
  TheManager::scene.trafficMode = true;
  StartSequence(DriveCo());
}

rl::Sequence MainGarageManager::DriveCo() {
  ShowFader(ui.fadeClose.get());
  co_await rl::WaitSeconds(0.3);
  SceneLoaderManager::LoadThroughLoader("Freeroam");
}

}  // namespace redline
