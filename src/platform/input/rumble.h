// rumble.h — shakes the game controllers that can (SDL's rumble), for crashes and the like.
//
// Every game controller SDL has open is asked to rumble; controllers without motors, a game
// without SDL's controller support started (headless, tests) or an SDL that refuses make it
// a no-op. Nothing waits: SDL stops the motors by itself after `milliseconds`.
#pragma once
#include <cstdint>

namespace rl {

// `low` and `high`: strength of the low- and high-frequency motors, 0..1 (clamped).
// Returns how many controllers took the request.
int RumbleControllers(float low, float high, uint32_t milliseconds);

}  // namespace rl
