// screens_events_x.h — builds the screens of Drift-X, Jump-X, the speed cameras and the league
// panel, and fills MenuController's eventXUi group (and the double-drift widgets of scoreUi).
#pragma once
#include "gameplay/menu_controller.h"

namespace redline {

class ScreenBuilder;

// `hudRoot`: the driving interface; `overlay`: the layer above it (stays while the HUD is
// hidden); `controller`: the object whose MenuController the buttons call.
void BuildEventXScreens(ScreenBuilder& b, rl::GameObject* hudRoot, rl::GameObject* overlay, rl::GameObject* controller,
                        MenuController& menu);

}  // namespace redline
