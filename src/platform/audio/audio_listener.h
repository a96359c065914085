// audio_listener.h — the listener's pause and master volume, shared by every source.
#pragma once

namespace rl {

struct AudioListener {
  static bool paused();
  static void SetPaused(bool paused);
  static float volume();              // 0..1
  static void SetVolume(float volume);
};

}  // namespace rl
