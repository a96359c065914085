// screens_events.h — builds the event screens of a map scene (entry panel and bet page,
// countdown, the staged kinds' dashboards, the boost popup, the result panel) and fills
// MenuController's eventUi group.
#pragma once
#include "gameplay/menu_controller.h"

namespace redline {

class ScreenBuilder;

// `hudRoot`: the driving interface (hidden behind menus); `overlay`: the layer above it;
// `controller`: the object whose MenuController the buttons call.
void BuildEventScreens(ScreenBuilder& b, rl::GameObject* hudRoot, rl::GameObject* overlay, rl::GameObject* controller,
                       MenuController& menu);

}  // namespace redline
