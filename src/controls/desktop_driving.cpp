#include "controls/desktop_driving.h"

#include "platform/input/action_map.h"

namespace redline {

void DesktopDriving::ReadActions(const rl::ActionMap& actions) {
  using rl::Action;
  SetDevice(DriveInput::Gas, actions.value(Action::Throttle));
  SetDevice(DriveInput::Brake, actions.value(Action::Brake));
  SetDevice(DriveInput::Steer, actions.value(Action::Steer));
  SetDevice(DriveInput::Handbrake, actions.value(Action::Handbrake));
  SetDevice(DriveInput::Nitro, actions.value(Action::Nitro));
}

// A map scene starts with nothing held and nothing applied to its new car.
void DesktopDriving::Awake() { DriveInputs::Reset(); }

void DesktopDriving::LateUpdate() { DriveInputs::ApplyFrame(); }

void DesktopDriving::OnDestroy() { DriveInputs::Reset(); }

}  // namespace redline
