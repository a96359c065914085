// wheel_friction_curve.cpp — evaluation of the tyre grip curve.
#include "platform/physics/wheel_friction_curve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace rl {

float WheelFrictionCurve::Evaluate(float slip) const {
  const float s = std::fabs(slip);
  const float exSlip = std::max(extremumSlip, 1e-4f);
  float v;
  if (s <= exSlip) {
    const float t = s / exSlip;
    v = extremumValue * t * (1.5f - 0.5f * t * t);  // rises with zero slope at the extremum
  } else if (s < asymptoteSlip) {
    const float t = (s - exSlip) / (asymptoteSlip - exSlip);
    v = extremumValue + (asymptoteValue - extremumValue) * t * t * (3.f - 2.f * t);
  } else {
    v = asymptoteValue;
  }
  return v * stiffness;
}

float WheelFrictionCurve::Peak() const { return std::max(extremumValue, asymptoteValue) * stiffness; }

void ReadFrictionCurve(const nlohmann::json& j, WheelFrictionCurve& c) {
  if (!j.is_object()) return;
  c.extremumSlip = j.value("extremumSlip", c.extremumSlip);
  c.extremumValue = j.value("extremumValue", c.extremumValue);
  c.asymptoteSlip = j.value("asymptoteSlip", c.asymptoteSlip);
  c.asymptoteValue = j.value("asymptoteValue", c.asymptoteValue);
  c.stiffness = j.value("stiffness", c.stiffness);
}

}  // namespace rl
