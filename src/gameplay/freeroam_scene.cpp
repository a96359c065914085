#include "gameplay/freeroam_scene.h"

#include "controls/desktop_driving.h"
#include "core/the_manager.h"
#include "gameplay/event_status.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/hud.h"
#include "gameplay/map/screens_map.h"
#include "gameplay/menu_controller.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "core/screen_builder.h"
#include "platform/engine/templates.h"

namespace redline {

void BuildFreeroamScene(rl::Scene& scene) {
  // The world: city, airport, port, the roads between them, triggers and pick-ups.
  rl::GameObject* map = rl::Instantiate("Maps/Freeroam", nullptr);
  if (!map) rl::LogError("the map Maps/Freeroam is missing");

  // MenuController first: its creation only registers it, and GamePlayManager, made after it,
  // builds the car and then runs MenuController's real start-up.
  rl::GameObject* root = scene.CreateObject("MenuController");
  auto* menu = root->AddComponent<MenuController>();
  BuildMapScreens(scene, root, *menu);
  // The full map and the minimap, over the HUD and the pause menu.
  ScreenBuilder builder(scene);
  BuildMapScreen(builder, scene.CreateObject("mapScreen"), scene.Find("menuOverlayParent"), *menu);
  AddMapSounds(*root, *menu);
  scene.CreateObject("desktopDriving")->AddComponent<DesktopDriving>();
  scene.CreateObject("EventStatus")->AddComponent<EventStatus>();

  rl::GameObject* world = scene.CreateObject("GamePlayManager");
  world->AddComponent<GamePlayManager>()->map = map;
}

}  // namespace redline
