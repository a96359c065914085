// main_menu.cpp — the pause menu's operations.
#include "racingkit/main_menu.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "racingkit/kit_event_system.h"
#include "racingkit/menu_pause.h"
#include "racingkit/racing_kit.h"
#include "racingkit/toggle.h"

namespace redline::racingkit {

void MainMenu::Awake() {
  pause_ = gameObject()->GetComponentInChildren<MenuPause>(true);
  rl::Scene* scene = gameObject()->scene();
  scene->RegisterController(this);
  // Buttons reach these methods by the exact strings, for example "SceneLoad" and "Garage" on the
  // results board, so a renamed entry must be renamed there too.
  ExposeAll(this, {
                      {"TogglePause", &MainMenu::TogglePause},
                      {"Resume", &MainMenu::Resume},
                      {"SceneLoad", &MainMenu::SceneLoad},
                      {"Garage", &MainMenu::Garage},
                      {"Quit", &MainMenu::Quit},
                  });
  // An existing event system is left as it is; a second module reading the same buttons could
  // toggle the pause twice on one press.
  if (!KitEventSystem::Find(*scene)) {
    rl::GameObject* o = scene->CreateObject("EventSystem");
    o->AddComponent<KitEventSystem>();
    o->AddComponent<StandaloneInputModule>()->forceModuleActive = true;
  }
}

void MainMenu::TogglePause() {
  if (MenuPause* p = pause_.get())
    if (Toggle* t = p->toggle()) t->SetIsOn(!t->isOn());
}

void MainMenu::Resume() {
  if (MenuPause* p = pause_.get()) p->Close();
}

void MainMenu::SceneLoad() {
  Resume();
  // Reopening by the current scene's own name restarts whichever track this menu is in.
  if (const rl::Scene* s = gameObject()->scene()) OpenScene(s->name());
}

void MainMenu::Garage() {
  Resume();
  OpenScene(kGarageScene);
}

void MainMenu::Quit() { engine().Quit(); }

}  // namespace redline::racingkit
