// display_presence.h — whether a desktop has a display for the game's window. With neither
// DISPLAY nor WAYLAND_DISPLAY set, SDL would fall back to its offscreen driver and the game
// would render every frame with GL to no screen; the game runs headless instead. A driver named
// in SDL_VIDEODRIVER (offscreen for the GL tests, kmsdrm on a console) is always honoured.
#pragma once
#include <string>

namespace rl {

// Why no window can be shown, from the three variables' values (null: unset), or "" when the
// window may be tried.
std::string NoDisplayReason(const char* display, const char* waylandDisplay, const char* sdlVideoDriver);
// The same from this process's environment (always "" on a phone, where there is no DISPLAY).
std::string NoDisplayReason();

}  // namespace rl
