// freeroam_scene.h — the default map scene "Freeroam".
#pragma once

namespace rl {
class Scene;
}

namespace redline {

// Builds the map scene. The map has no world yet: an empty scene the garage can leave for.
void BuildFreeroamScene(rl::Scene& scene);

}  // namespace redline
