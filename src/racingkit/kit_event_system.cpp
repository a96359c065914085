// kit_event_system.cpp — named buttons into the kit's interface.
#include "racingkit/kit_event_system.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/input/input_axes.h"

namespace redline::racingkit {

// Finds the scene's event system and turns presses of the Cancel and Camera buttons into their
// configured operations, reporting whether one was used.
KitEventSystem* KitEventSystem::Find(const rl::Scene& scene) { return scene.FindComponent<KitEventSystem>(); }

bool StandaloneInputModule::Process() {
  if (!forceModuleActive && !isActiveAndEnabled()) return false;
  bool used = false;
  // An empty operation is skipped, and |= lets both buttons act in the same call.
  if (rl::InputAxes::GetButtonDown("Cancel") && !cancelOperation.empty()) used |= engine().Invoke(cancelOperation);
  if (rl::InputAxes::GetButtonDown("Camera") && !cameraOperation.empty()) used |= engine().Invoke(cameraOperation);
  return used;
}

}  // namespace redline::racingkit
