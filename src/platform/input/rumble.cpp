// rumble.cpp — controller rumble through SDL (see rumble.h).
#include "platform/input/rumble.h"

#include <SDL.h>

#include <algorithm>

namespace rl {

int RumbleControllers(float low, float high, uint32_t milliseconds) {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return 0;
  const auto motor = [](float v) { return Uint16(std::clamp(v, 0.f, 1.f) * 65535.f); };
  int rumbled = 0;
  const int n = SDL_NumJoysticks();
  for (int i = 0; i < n; ++i) {
    if (!SDL_IsGameController(i)) continue;
    // Only controllers the game opened already (ActionMap opens them); none is opened here.
    SDL_GameController* c = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    if (c && SDL_GameControllerRumble(c, motor(low), motor(high), milliseconds) == 0) ++rumbled;
  }
  return rumbled;
}

}  // namespace rl
