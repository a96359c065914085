// sky.h — the time of day: an hour in [0, 24) that may advance, day or night, and the sun.
#pragma once
#include "platform/engine/color.h"
#include "platform/engine/math.h"

namespace rl {

class Sky {
 public:
  // The process's sky (one at a time, like the sun).
  static Sky& Get();

  float hour() const { return hour_; }
  // Sets the hour, wrapped into [0, 24).
  void SetHour(float hour);
  // Game hours that pass per game second (0: the clock stands still).
  float hoursPerSecond = 0;
  void Advance(float gameSeconds) { SetHour(hour_ + hoursPerSecond * gameSeconds); }

  // Night from 19:00 to 6:00.
  bool isNight() const { return hour_ >= 19.f || hour_ < 6.f; }
  // Direction the sunlight travels (unit vector, world space); below the horizon at night.
  Vec3 sunDirection() const;
  Color sunColor() const;
  Color skyColor() const;  // zenith
  Color horizonColor() const;
  float sunIntensity() const;  // 0 at night .. 1 at noon

 private:
  float hour_ = 12;
};

}  // namespace rl
