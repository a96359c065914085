// scripted_events.h — a script's keys, gamepad and touches, by name, delivered as a player's
// would be: keys and controller buttons and axes to the action map as the first events of its
// next frame, touches through SDL's event queue to the window's next PumpEvents.
//
// Names are SDL's own, case-insensitive (sdl_events_named.h lists them): keys "S", "W", "Space",
// "Up", "Left Shift", "Escape", "F11"; buttons "a", "b", "start", "dpup", ...; axes "leftx",
// "lefty", "lefttrigger", "righttrigger", ...; touch phases "down", "move", "up" at positions in
// fractions of the window (0..1, x right, y down). Each call is false with the reason in `why`
// for an unknown name, a value out of range or a position outside the window.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace rl {

class ActionMap;

// A key press (`down`) or release.
bool InjectKeyNamed(ActionMap& actions, std::string_view name, bool down, std::string& why);
// A controller button (`value` 1 presses it, 0 lets go) or axis (-1..1 for the sticks, 0..1 for
// the triggers).
bool InjectPadNamed(ActionMap& actions, std::string_view name, float value, std::string& why);
// A finger going "down", "move" or "up" at `x`, `y`, having moved by `dx`, `dy` since its last
// event, put in SDL's queue as a touch screen's events are.
bool QueueTouchNamed(std::string_view phase, int64_t finger, float x, float y, float dx, float dy, std::string& why);

}  // namespace rl
