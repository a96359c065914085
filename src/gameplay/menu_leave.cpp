// menu_leave.cpp — leaving the map: back to the garage, or the same map again, through the
// loading scene after a short fade on real time (it works from the pause menu too).
// Operations (callable by name): BackToGarageButton, RestartButton.
#include "core/scene_loader_manager.h"
#include "core/the_manager.h"
#include "gameplay/menu_controller.h"
#include "platform/engine/engine.h"

namespace redline {

namespace {
void ShowFade(rl::GameObject* panel, rl::GameObject* fade) {
  if (panel) panel->SetActive(true);
  if (fade) {
    fade->SetActive(true);
    TheManager::AlphaTweener(fade);
  }
}
}  // namespace

void MenuController::RegisterLeaveOperations() {
  Expose("BackToGarageButton", [this] { BackToGarageButton(); });
  Expose("RestartButton", [this] { RestartButton(); });
}

void MenuController::BackToGarageButton() { StartSequence(BackToGarage()); }
void MenuController::RestartButton() { StartSequence(RestartScene()); }

rl::Sequence MenuController::BackToGarage() {
  ShowFade(hud.faderpanel.get(), hud.sceneLoadFade.get());
  co_await rl::WaitRealSeconds(0.3);
  SceneLoaderManager::LoadThroughLoader("MainGarage");
}

rl::Sequence MenuController::RestartScene() {
  ShowFade(hud.faderpanel.get(), hud.sceneLoadFade.get());
  co_await rl::WaitRealSeconds(0.3);
  SceneLoaderManager::LoadThroughLoader(engine().activeScene()->name());
}

}  // namespace redline
