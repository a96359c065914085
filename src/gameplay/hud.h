// hud.h — builds every screen of a map scene (the driving HUD, its pop-ups and panels, the pause
// menu, the wallet bar and the fades) and fills MenuController's widget groups.
#pragma once
#include "gameplay/menu_controller.h"

namespace rl {
class Scene;
}

namespace redline {

// `controller`: the object whose MenuController the buttons call.
void BuildMapScreens(rl::Scene& scene, rl::GameObject* controller, MenuController& menu);
// The music, click and effect sources on `controller`, and the map's music clip.
void AddMapSounds(rl::GameObject& controller, MenuController& menu);

}  // namespace redline
