// freeroam_scene.h — the default map scene "Freeroam".
#pragma once

namespace rl {
class Scene;
}

namespace redline {

// Builds the map scene: the Freeroam world, its controllers (MenuController, GamePlayManager)
// and the driving interface.
void BuildFreeroamScene(rl::Scene& scene);

}  // namespace redline
