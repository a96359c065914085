#include "app/loop.h"
#include "garage/main_garage_manager.h"
#include <SDL.h>
void Loop() {
  SDL_Event e;
  glFinish();
  const int glow = 1;  // glow, GLOBAL and glmVec are no GL names
}
