// main_menu.h — the kit's pause menu: its buttons' operations, and the input event system the
// menu needs (made when the scene has none).
//
// Operations (by name): TogglePause, Resume, SceneLoad (the race again), Garage (back to the
// garage), Quit. Leaving closes the pause first, so the next scene runs at normal speed with
// its sound.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline::racingkit {

class MenuPause;

class MainMenu : public rl::Component {
 public:
  MenuPause* menuPause() const { return pause_.get(); }
  void TogglePause();
  void Resume();
  void SceneLoad();
  void Garage();
  void Quit();

  static constexpr const char* kGarageScene = "MainGarage";

 protected:
  void Awake() override;

 private:
  rl::Ref<MenuPause> pause_;
};

}  // namespace redline::racingkit
