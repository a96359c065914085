// screens_map.h — builds the full map screen, the minimap and their buttons in a map scene.
#pragma once

namespace rl {
class GameObject;
}

namespace redline {

class MenuController;
class ScreenBuilder;

// The map screen over the pause menu (under `overlay`), its component on `holder`; the HUD's
// MAP button and minimap under the HUD's free-roam group; the pause menu's MAP button and the
// minimap's setting. Call after BuildMapScreens.
void BuildMapScreen(ScreenBuilder& b, rl::GameObject* holder, rl::GameObject* overlay, MenuController& menu);

}  // namespace redline
