// press_control.h — the base of the on-screen driving controls: a component beside a Button
// that hears the button's presses and releases (OnPress) and drives the current car.
#pragma once
#include "platform/engine/component.h"

namespace rl {
class VehicleController;
}

namespace redline {

class PressControl : public rl::Component {
 public:
  // true on press, false on release (however the press ends).
  virtual void OnPress(bool pressing) = 0;

 protected:
  void Awake() override;
  // The current car's vehicle controller, or null when no car is built.
  static rl::VehicleController* Car();
};

}  // namespace redline
