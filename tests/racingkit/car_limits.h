// car_limits.h — measuring what a kit car can do on flat ground, for the limit lap: its
// acceleration and braking by speed, its top speed and its cornering grip. Each measurement
// drives the car from its template in its own headless world.
#pragma once
#include "racingkit/lap_limit.h"

namespace redline::racingkit::test {

struct MeasuredCar {
  std::vector<rl::Vec2> acceleration;  // (m/s, m/s²) at full throttle from rest
  std::vector<rl::Vec2> braking;       // (m/s, m/s²) at full brake from top speed
  float topSpeed = 0;                  // m/s reached after a minute at full throttle
  float lateralGrip = 0;               // most steady cornering, g
  CarLimits Limits(float topSpeedCap = 0) const;
};

MeasuredCar MeasureCar(int carIndex = 1);

}  // namespace redline::racingkit::test
