// kit_event_system.h — the kit's input event system: turns the named buttons into its
// interface's actions. "Cancel" (Escape, P, Start) calls `cancelOperation`, "Camera" (C, Back)
// `cameraOperation`, on the scene's controllers; pointer presses reach the kit's buttons
// through the game's own pointer input as for any button.
//
// The input module does the reading; it only reads while active, or always when forced
// (`forceModuleActive`), which is how the pause menu makes it when the scene has none.
#pragma once
#include <string>

#include "platform/engine/component.h"

namespace rl {
class Scene;
}

namespace redline::racingkit {

class KitEventSystem : public rl::Component {
 public:
  // The scene's event system, if it has one.
  static KitEventSystem* Find(const rl::Scene& scene);
};

class StandaloneInputModule : public rl::Component {
 public:
  bool forceModuleActive = false;
  std::string cancelOperation = "TogglePause";
  std::string cameraOperation = "NextCamera";

  // Reads the named buttons now (what Update does each frame); true when one was pressed.
  bool Process();

 protected:
  void Update() override { Process(); }
};

}  // namespace redline::racingkit
