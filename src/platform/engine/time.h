// time.h — the engine's clocks.
#pragma once
#include <cstdint>

namespace rl {

struct Time {
  double time = 0;                   // game seconds since start (advances with the time scale)
  double realtimeSinceStartup = 0;   // real seconds since start
  float deltaTime = 0;               // game seconds of this frame (fixedDeltaTime inside a physics step)
  float unscaledDeltaTime = 0;       // real seconds of this frame
  float fixedDeltaTime = 0.02f;      // seconds per physics step (50 Hz)
  float timeScale = 1;               // 0 pauses game time and physics
  float maximumDeltaTime = 1.f / 3;  // longest game step a single frame may take
  int64_t frameCount = 0;            // frames begun (the current frame's number, from 1)
  bool inFixedStep = false;
};

}  // namespace rl
