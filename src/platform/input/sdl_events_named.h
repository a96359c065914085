// sdl_events_named.h — keyboard, game-controller and touch events made from names, exactly as
// SDL delivers real ones, so that scripts drive the desktop controls through the same path as a
// player's keys and gamepad (ActionMap::Inject, then ActionMap::HandleEvent). Inside platform/
// only (it names SDL's types); the game reaches it through scripted_events.h.
//
// Names are SDL's own, case-insensitive:
//   keys       SDL_GetScancodeFromName: "S", "W", "Space", "Up", "Left Shift", "Escape", "F11"
//   buttons    SDL_GameControllerGetButtonFromString: "a", "b", "x", "y", "back", "start",
//              "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"
//   axes       SDL_GameControllerGetAxisFromString: "leftx", "lefty", "rightx", "righty",
//              "lefttrigger", "righttrigger"
// A scripted controller has its own id (kScriptedControllerId), apart from plugged-in ones.
//
// Touches: fingers of a scripted touch screen (kScriptedTouchId), at positions given as SDL
// gives them, fractions of the window (0..1, x right, y down).
#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rl {

// Real controllers have instance ids from 0 up.
inline constexpr SDL_JoystickID kScriptedControllerId = -2;

// A key press (`down`) or release, or nothing with the reason in `why` for an unknown name.
std::optional<SDL_Event> KeyEventNamed(std::string_view name, bool down, std::string& why);

// A controller button (`value` 1 presses it, 0 lets go) or axis (`value` -1..1 for the sticks,
// 0..1 for the triggers); nothing with the reason in `why` for an unknown name or a value out
// of range.
std::optional<SDL_Event> PadEventNamed(std::string_view name, float value, std::string& why);

// The scripted touch screen's id; real touch devices get theirs from the system, never this.
inline constexpr SDL_TouchID kScriptedTouchId = 0x52454400;

// A finger going "down", "move" or "up" at `x`, `y` (fractions of the window), having moved by
// `dx`, `dy` since its last event; nothing with the reason in `why` for another phase name or
// a position outside the window.
std::optional<SDL_Event> TouchEventNamed(std::string_view phase, int64_t finger, float x, float y, float dx, float dy,
                                         std::string& why);

}  // namespace rl
