#include "gameplay/freeroam_scene.h"

#include "controls/desktop_driving.h"
#include "core/the_manager.h"
#include "gameplay/hud.h"
#include "gameplay/menu_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/templates.h"
#include "platform/physics/car_camera_rig.h"

namespace redline {

void BuildFreeroamScene(rl::Scene& scene) {
  TheManager::currentScene = "Gameplay";
  TheManager::menu = false;
  TheManager::driftMode = false;
  TheManager::driftExtremeMode = false;

  // The test track until the city map arrives.
  rl::GameObject* map = rl::Instantiate("Maps/TestTrack", nullptr);
  rl::GameObject* start = map ? map->FindChild("CarStartPosition") : nullptr;
  if (!start) rl::LogError("the map has no CarStartPosition; the car starts at the origin");
  if (TheManager::CreateCarForGamePlay(start)) {
    if (auto* rig = TheManager::carCamera.get()) {
      TheManager::mainGamePlayCam = rig->cameraObject();
      TheManager::cameraPosition = rig->cameraObject();
    }
  }

  rl::GameObject* root = scene.CreateObject("MenuController");
  MenuController::Hud hud;
  BuildDrivingHud(scene, root, hud);
  scene.CreateObject("desktopDriving")->AddComponent<DesktopDriving>();
  root->AddComponent<MenuController>()->hud = hud;
}

}  // namespace redline
