// screen.h — the size of the game's drawing surface in pixels (the window, or 1280x720 headless).
#pragma once

namespace rl {

struct Screen {
  int width = 1280;
  int height = 720;
  float aspect() const { return height > 0 ? float(width) / float(height) : 1.f; }
};

}  // namespace rl
