// screens_ads.h — builds the map's rewarded-video widgets: the reward button of the driving
// HUD and of the pause menu (each with its cool-down fill), the reward success panel, and the
// free-money offer and success panels; fills MenuController's adUi (and the reward fields of
// scoreUi).
#pragma once
#include "gameplay/menu_controller.h"

namespace redline {

class ScreenBuilder;

// `hudRoot`: the driving HUD; `overlay`: the layer above it (pause menu, wallet bar).
void BuildAdScreens(ScreenBuilder& b, rl::GameObject* hudRoot, rl::GameObject* overlay, rl::GameObject* controller,
                    MenuController& m);

}  // namespace redline
