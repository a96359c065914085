// race_hud.h — the race's display: position and lap (top left), the start lights (top centre),
// the camera button (top right), speed, gear and revs (bottom centre), the on-screen pedals and
// arrows, and the results board shown at the finish. Widgets carry the race frame's field
// names (txtSpeed, pos1, finalMenu, ...).
#pragma once

namespace rl {
class Scene;
}

namespace redline::racingkit {

class CarControl;
class RaceClassification;
class UiManager;

// Makes the display's widgets and wires them into the race frame and the results; the pedals
// and arrows drive `player` (none when null).
void BuildRaceHud(rl::Scene& scene, UiManager& ui, RaceClassification& results, CarControl* player);

}  // namespace redline::racingkit
