// menu_controller.h — the map scene's controller: the driving interface and leaving the map.
//
// One class; its operations live in several files by concern:
//   menu_hud.cpp     the speedometer, gear and nitro gauge, each frame
//   menu_leave.cpp   back to the garage and restarting the map
//   menu_settings.cpp the distance unit
// The map's widgets are made by hud.cpp, which fills the `hud` group below.
#pragma once
#include <array>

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
    rl::Ref<rl::Sprite> revNeedle;
    // The nitro gauge: nosTankRate, nosTankRateTwo, nosTankRateThree, one per 100 units; a
    // segment is hidden through its parent, the segment's back.
    rl::Ref<rl::GameObject> nosParent;
    std::array<rl::Ref<rl::Sprite>, 3> nosTanks;
    rl::Ref<rl::GameObject> faderpanel, sceneLoadFade, gamePlayParent;
  } hud;

  // 1 for kilometres, 0.621371 for miles: distances and speeds on screen are multiplied by it.
  float mileMultiplier = 1;
  float defaultCameraFar = 350;  // the gameplay camera's far clip from the graphics level
  bool paused = false;

  // ---- Leaving (menu_leave.cpp) ----
  void BackToGarageButton();
  void RestartButton();

  // ---- Units (menu_settings.cpp): store the choice, set both unit factors and the labels ----
  void UseKM();
  void UseMile();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Each concern file registers the operations it owns as callable by name; Awake calls them.
  void RegisterLeaveOperations();     // menu_leave.cpp
  void RegisterSettingsOperations();  // menu_settings.cpp
  void UpdateHud();
  // Units without storing them: kilometres (false) or miles (true).
  void ApplyUnits(bool miles);
  // Shows the nitro gauge for a car with nitro, with one segment per 100 units of its tank.
  void SetUpNitroGauge();
  rl::Sequence BackToGarage();
  rl::Sequence RestartScene();
};

}  // namespace redline
