// car_control.cpp — keyboard, gamepad and touch into the kit's car model.
#include "racingkit/car_control.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/input/input_axes.h"
#include "racingkit/car_engine.h"

namespace redline::racingkit {

namespace {
// Merges the named axes with the on-screen controls, the larger magnitude winning on each axis,
// and feeds the car once per physics step. Touch values are a running sum, so each press reported
// to HoldTouch needs a release with the same value.
float Stronger(float a, float b) { return std::fabs(a) >= std::fabs(b) ? a : b; }
}  // namespace

void CarControl::Awake() { car_ = gameObject()->GetComponent<CarEngine>(); }

void CarControl::HoldTouch(bool horizontal, float value, bool held) {
  float& v = horizontal ? touchSteer_ : touchThrottle_;
  v = std::clamp(v + (held ? value : -value), -1.f, 1.f);
  // Adding and subtracting fractions can leave a tiny remainder, which would steer slightly with
  // nothing held.
  if (std::fabs(v) < 1e-4f) v = 0;
}

void CarControl::FixedUpdate() {
  CarEngine* car = car_.get();
  if (!car) return;
  const float h = Stronger(rl::InputAxes::GetAxis("Horizontal"), touchSteer_);
  const float v = Stronger(rl::InputAxes::GetAxis("Vertical"), touchThrottle_);
  const float jump = rl::InputAxes::GetAxis("Jump");
  car->GetInput(h, v, v, jump);
}

}  // namespace redline::racingkit
