// audio_listener.h — the listener's pause and master volume, shared by every source.
//
// What the sound device gets as its master volume is volume() x zoneGain(): the player's volume
// setting times the change of the reverb zone the listener is in (audio_reverb_zone.h).
#pragma once

namespace rl {

struct AudioListener {
  static bool paused();
  static void SetPaused(bool paused);
  static float volume();  // 0..1
  static void SetVolume(float volume);
  static float zoneGain();  // 1 outside every zone
  static void SetZoneGain(float gain);
  // The master volume sent to the device: volume() x zoneGain(), at most 1.
  static float masterVolume();
};

}  // namespace rl
