// noise.h — smooth two-dimensional Perlin noise, for things that should wander (an AI driver's
// line and throttle, a camera's shake).
//
// PerlinNoise(x, y) is gradient noise on a unit lattice: it is 0.5 on every lattice point, varies
// smoothly between them and stays within 0..1. The same arguments always give the same value;
// moving one unit changes it completely, moving a hundredth barely at all.
#pragma once

namespace rl {

// In 0..1 (0.5 on whole-number points).
float PerlinNoise(float x, float y);

}  // namespace rl
