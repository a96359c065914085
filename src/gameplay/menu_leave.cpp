// menu_leave.cpp — leaving the map: back to the garage, or the same map again, through the
// loading scene after a short fade on real time (it works from the pause menu too, where the
// time scale is 0).
// Operations: BackToGarageButton, RestartGameButton, RestartFull, CareerLoadedContinue.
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

void MenuController::BackToGarageButton() { StartSequence(BackToGarage()); }
void MenuController::RestartGameButton() { StartSequence(RestartGame()); }
void MenuController::RestartFull() { StartSequence(RestartGame()); }

void MenuController::CareerLoadedContinue() {
  engine().time().timeScale = 1;
  SceneLoaderManager::LoadThroughLoader("MainGarage");
}

rl::Sequence MenuController::BackToGarage() {
  ShowFade(hud.faderpanel.get(), hud.sceneLoadFade.get());
  co_await rl::WaitRealSeconds(0.3);
  // Left from the pause menu: the next scene runs on normal time again.
  engine().time().timeScale = 1;
  SceneLoaderManager::LoadThroughLoader("MainGarage");
}

rl::Sequence MenuController::RestartGame() {
  ShowFade(hud.faderpanel.get(), hud.sceneLoadFade.get());
  co_await rl::WaitRealSeconds(0.3);
  engine().time().timeScale = 1;
  SceneLoaderManager::LoadThroughLoader(engine().activeScene()->name());
}

// ---- Operations callable by name ----

void MenuController::RegisterLeaveOperations() {
  ExposeAll(this, {
                      {"BackToGarageButton", &MenuController::BackToGarageButton},
                      {"RestartGameButton", &MenuController::RestartGameButton},
                      {"RestartFull", &MenuController::RestartFull},
                      {"CareerLoadedContinue", &MenuController::CareerLoadedContinue},
                      // The earlier name of the restart button.
                      {"RestartButton", &MenuController::RestartGameButton},
                  });
}

}  // namespace redline
