// hud.h — builds the driving interface of a map scene: speedometer, gear, rev needle, nitro
// gauge, the on-screen pedals, handbrake, nitro and steering arrows, and the garage button.
#pragma once
#include "gameplay/menu_controller.h"

namespace rl {
class Scene;
}

namespace redline {

void BuildDrivingHud(rl::Scene& scene, rl::GameObject* controller, MenuController::Hud& hud);

}  // namespace redline
