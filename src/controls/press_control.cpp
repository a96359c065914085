/*
 * Links a driving control to the Button on its own game object, so that presses and releases
 * arrive at the derived class's OnPress. A derived class that overrides Awake must call this one,
 * or it hears nothing.
 */
#include "controls/press_control.h"

#include "core/the_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/button.h"

namespace redline {

void PressControl::Awake() {
  auto* button = gameObject()->GetComponent<rl::Button>();
  if (!button) {
    rl::LogError("driving control \"" + gameObject()->name() + "\" has no Button to hear presses from");
    return;
  }
  // The callback holds a Ref instead of a bare this and skips the call when the Ref gives null.
  rl::Ref<rl::Component> self(this);
  button->SetOnPressCallback([self](bool pressing) {
    if (auto* c = static_cast<PressControl*>(self.get())) c->OnPress(pressing);
  });
}

rl::VehicleController* PressControl::Car() { return TheManager::handles.carController.get(); }

}  // namespace redline
