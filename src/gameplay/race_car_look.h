// race_car_look.h — a racing-kit car dressed as one of the game's cars.
//
// The kit's car keeps its body box's place in physics, its wheel colliders and its engine; its
// own body and wheels are hidden and the game car's are put on it:
//   - the display body "CarPartsSimple/" + id + "_PartsSimple" (body, hood, roof, spoiler,
//     windows, lights, trim, brake discs and calipers), painted by the shared car materials;
//   - the rims "Wheels/Rims/" + rim id (scaled for the tyre size) and tyres
//     "Wheels/Tires/" + type + "/" + size + "_Tire" on the kit's wheel meshes, so they turn,
//     steer and follow the suspension as the kit's did;
//   - the wheel colliders and the body box moved to the game car's wheelbase, track and size,
//     the brake-light glow to its lamps, and the shadow (or, with LEDs fitted, the underglow)
//     of its template beneath it.
//   - with a stance, the map's: the wheels' camber and the track it widens, and the body
//     (with its fitted parts and brake-light glow) at the ride height above the wheels that
//     the map's suspension gives it at rest. The kit keeps its own suspension travel and
//     springs, so the race car drives as before; only the look follows the stance.
// The body is named after the kit car ("Car0Body"). An opponent's car is painted apart from the player's: every shared
// car material on it is swapped for the kit's own (its paint in the opponent's colour, glass, rims, lamps).
#pragma once
#include <optional>
#include <string>

#include "platform/engine/color.h"

namespace redline {

namespace racingkit {
class CarEngine;
}

struct RaceCarLook {
  std::string carID;
  std::string rimID, tireType = "Standard", tireSizeID = "040";
  bool leds = false;
  // An opponent: painted in `paint` with the kit's materials instead of the shared ones.
  bool ownPaint = false;
  rl::Color paint{1, 1, 1, 1};
  // The garage's stance (the stored "CurrentCamberValue", degrees, and
  // "CurrentSuspensionHeightValue", metres); none: the kit's wheels and body height.
  struct Stance {
    float camber = 0;
    float suspensionHeight = 0;
  };
  std::optional<Stance> stance;
};

// False (the kit's car left as it was) when the car has no display body or template.
bool DressKitCar(racingkit::CarEngine& car, const RaceCarLook& look);

}  // namespace redline
