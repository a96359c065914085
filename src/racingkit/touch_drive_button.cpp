// touch_drive_button.cpp — a held on-screen control into CarControl.
#include "racingkit/touch_drive_button.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "racingkit/car_control.h"

namespace redline::racingkit {

// Passes the press and release of the Button on the same object to a CarControl axis. Awake
// connects the Button to Press, and held_ remembers what was last passed on.
void TouchDriveButton::Awake() {
  auto* button = gameObject()->GetComponent<rl::Button>();
  if (!button) {
    rl::LogError("touch drive button \"" + gameObject()->name() + "\" has no Button to hear presses from");
    return;
  }
  rl::Ref<rl::Component> self(this);
  button->SetOnPressCallback([self](bool pressing) {
    if (auto* b = static_cast<TouchDriveButton*>(self.get())) b->Press(pressing);
  });
}

void TouchDriveButton::Press(bool pressing) {
  // Repeats stop here, so holds and releases alternate.
  if (pressing == held_) return;
  held_ = pressing;
  if (CarControl* c = control.get()) c->HoldTouch(horizontal, value, pressing);
}

// Disabling during a press releases the axis, which would otherwise stay held.
void TouchDriveButton::OnDisable() { Press(false); }

}  // namespace redline::racingkit
