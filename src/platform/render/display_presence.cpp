// display_presence.cpp — no DISPLAY, no WAYLAND_DISPLAY and no chosen SDL driver: no window.
#include "platform/render/display_presence.h"

#include <cstdlib>

namespace rl {

namespace {
bool Set(const char* value) { return value && *value; }
}  // namespace

std::string NoDisplayReason(const char* display, const char* waylandDisplay, const char* sdlVideoDriver) {
  if (Set(display) || Set(waylandDisplay) || Set(sdlVideoDriver)) return "";
  return "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
}

std::string NoDisplayReason() {
#if defined(__linux__) && !defined(__ANDROID__)
  return NoDisplayReason(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("SDL_VIDEODRIVER"));
#else
  return "";
#endif
}

}  // namespace rl
