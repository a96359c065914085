// sdl_events_named.cpp — SDL key, controller and touch events built from SDL's names.
#include "platform/input/sdl_events_named.h"

#include <cmath>

namespace rl {

// Turns names and values from a script into filled SDL_Event structs, and sends none of them. Each
// builder checks its input first and returns nullopt with a reason in `why` on refusal; on success
// `why` is left untouched. Pad and touch events carry fixed scripted ids, which keep them apart
// from real devices.
std::optional<SDL_Event> KeyEventNamed(std::string_view name, bool down, std::string& why) {
  const std::string n(name);
  const SDL_Scancode scancode = n.empty() ? SDL_SCANCODE_UNKNOWN : SDL_GetScancodeFromName(n.c_str());
  if (scancode == SDL_SCANCODE_UNKNOWN) {
    why = "unknown key \"" + n + "\" (SDL key names: A, S, W, Space, Up, Left Shift, Escape, ...)";
    return std::nullopt;
  }
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.timestamp = SDL_GetTicks();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = 0;
  e.key.keysym.scancode = scancode;
  // SDL's default layout: the keymap of a video driver is not needed.
  const SDL_Keycode sym = SDL_GetKeyFromName(n.c_str());
  e.key.keysym.sym = sym != SDLK_UNKNOWN ? sym : SDL_SCANCODE_TO_KEYCODE(scancode);
  e.key.keysym.mod = KMOD_NONE;
  return e;
}

std::optional<SDL_Event> PadEventNamed(std::string_view name, float value, std::string& why) {
  const std::string n(name);
  // Must come before the range checks: NaN compares false with both limits, so it would pass as an
  // axis value and reach lround.
  if (!std::isfinite(value)) {
    why = "a controller value must be a finite number";
    return std::nullopt;
  }
  SDL_Event e{};
  if (const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(n.c_str());
      button != SDL_CONTROLLER_BUTTON_INVALID) {
    // Buttons have no halfway state, so 0.5 is refused rather than rounded.
    if (value != 0 && value != 1) {
      why = "button \"" + n + "\" takes 1 (pressed) or 0 (let go)";
      return std::nullopt;
    }
    e.type = value == 1 ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.timestamp = SDL_GetTicks();
    e.cbutton.which = kScriptedControllerId;
    e.cbutton.button = Uint8(button);
    e.cbutton.state = value == 1 ? SDL_PRESSED : SDL_RELEASED;
    return e;
  }
  // SDL's lookup skips a leading + or -, which its mappings use for half axes. Without the sign
  // test "-leftx" would pass as the whole axis.
  if (const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(n.c_str());
      axis != SDL_CONTROLLER_AXIS_INVALID && !n.empty() && n[0] != '+' && n[0] != '-') {
    const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    const float lo = trigger ? 0.f : -1.f;
    if (value < lo || value > 1) {
      why = "axis \"" + n + "\" takes " + (trigger ? "0 to 1" : "-1 to 1");
      return std::nullopt;
    }
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.timestamp = SDL_GetTicks();
    e.caxis.which = kScriptedControllerId;
    e.caxis.axis = Uint8(axis);
    // The scale is the same on both sides, so -1 gives -32767 and 0.5 gives 16384 (16383.5 rounded
    // away from zero).
    e.caxis.value = Sint16(std::lround(value * 32767.f));
    return e;
  }
  why = "unknown controller button or axis \"" + n +
        "\" (SDL names: a, b, x, y, back, start, leftshoulder, dpleft, ..., leftx, lefty, lefttrigger, righttrigger)";
  return std::nullopt;
}

std::optional<SDL_Event> TouchEventNamed(std::string_view phase, int64_t finger, float x, float y, float dx, float dy,
                                         std::string& why) {
  Uint32 type = 0;
  if (phase == "down") type = SDL_FINGERDOWN;
  else if (phase == "move") type = SDL_FINGERMOTION;
  else if (phase == "up") type = SDL_FINGERUP;
  else {
    why = "a finger goes down, move or up, not \"" + std::string(phase) + "\"";
    return std::nullopt;
  }
  // Written as a negated "inside" test so that a NaN position is refused too. The deltas need only
  // be finite, with no limit on their size.
  if (!(x >= 0 && x <= 1 && y >= 0 && y <= 1) || !std::isfinite(dx) || !std::isfinite(dy)) {
    why = "a touch is inside the window: x and y from 0 to 1";
    return std::nullopt;
  }
  SDL_Event e{};
  e.type = type;
  e.tfinger.timestamp = SDL_GetTicks();
  e.tfinger.touchId = kScriptedTouchId;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.dx = dx;
  e.tfinger.dy = dy;
  // A lifted finger presses with nothing; down and move report full pressure.
  e.tfinger.pressure = type == SDL_FINGERUP ? 0.f : 1.f;
  return e;
}

}  // namespace rl
