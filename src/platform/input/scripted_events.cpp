// scripted_events.cpp — named events made (sdl_events_named.h) and handed on.
#include "platform/input/scripted_events.h"

#include <SDL.h>

#include "platform/input/action_map.h"
#include "platform/input/sdl_events_named.h"

namespace rl {

// Builds an SDL event from a name and delivers it, keys and pad values straight into the given
// ActionMap and touches into SDL's queue, while a refused name or value delivers nothing and
// leaves the reason in `why`.
bool InjectKeyNamed(ActionMap& actions, std::string_view name, bool down, std::string& why) {
  auto event = KeyEventNamed(name, down, why);
  if (event) actions.Inject(*event);
  return event.has_value();
}

bool InjectPadNamed(ActionMap& actions, std::string_view name, float value, std::string& why) {
  auto event = PadEventNamed(name, value, why);
  if (event) actions.Inject(*event);
  return event.has_value();
}

bool QueueTouchNamed(std::string_view phase, int64_t finger, float x, float y, float dx, float dy, std::string& why) {
  auto event = TouchEventNamed(phase, finger, x, y, dx, dy, why);
  if (!event) return false;
  // SDL copies the event into its queue, so the local one may end with this call.
  if (SDL_PushEvent(&*event) < 0) {
    why = std::string("the touch could not be queued: ") + SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace rl
