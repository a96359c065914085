#include "gameplay/freeroam_scene.h"

#include "core/the_manager.h"
#include "platform/engine/scene.h"

namespace redline {

void BuildFreeroamScene(rl::Scene& scene) {
  TheManager::currentScene = "Gameplay";
  TheManager::menu = false;
  TheManager::driftMode = false;
  TheManager::driftExtremeMode = false;
  scene.CreateObject("MapRoot");
}

}  // namespace redline
