// menu_controller.h — the map scene's controller: the driving interface and leaving the map.
//
// One class; its operations live in several files by concern:
//   menu_hud.cpp     the speedometer, gear and nitro gauge, each frame
//   menu_leave.cpp   back to the garage and restarting the map
// The map's widgets are made by hud.cpp, which fills the `hud` group below.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rl {
class Label;
class Sprite;
}  // namespace rl

namespace redline {

class MenuController : public rl::Component {
 public:
  static MenuController* Instance;

  struct Hud {
    rl::Ref<rl::Label> speedLabel, speedUnitLabel, gearLabel;
    rl::Ref<rl::Sprite> nitroBar, revNeedle;
    rl::Ref<rl::GameObject> faderpanel, sceneLoadFade, gamePlayParent;
  } hud;

  float mileMultiplier = 1;
  float defaultCameraFar = 350;  // the gameplay camera's far clip from the graphics level
  bool paused = false;

  // ---- Leaving (menu_leave.cpp) ----
  void BackToGarageButton();
  void RestartButton();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Each concern file registers the operations it owns as callable by name; Awake calls them.
  void RegisterLeaveOperations();  // menu_leave.cpp
  void UpdateHud();
  rl::Sequence BackToGarage();
  rl::Sequence RestartScene();
};

}  // namespace redline
