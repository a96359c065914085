// screens_pause.h — builds the map's pause menu: the general tab (the visit's statistics,
// resume, restart, bank and garage) and the settings tab (steering input, gears, units,
// driving aids, sensitivities, control size, volume, camera distance).
#pragma once
#include "gameplay/menu_controller.h"

namespace redline {

class ScreenBuilder;

void BuildPauseScreens(ScreenBuilder& b, rl::GameObject* parent, rl::GameObject* controller, MenuController& m);

}  // namespace redline
