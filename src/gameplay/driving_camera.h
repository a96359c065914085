// driving_camera.h — the desktop camera key: the chase view behind the car, or the view from
// the car's hood anchor ("HoodCamera" in its template; the view sits 3 m ahead of the anchor,
// on the hood just before the windshield), one after the other.
#pragma once

namespace redline {

// Switches the player's car camera to the other view. False (nothing changed) without a car in
// a map or when the car has no hood anchor.
bool CycleDrivingCamera();

}  // namespace redline
