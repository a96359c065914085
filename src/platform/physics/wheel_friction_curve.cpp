// wheel_friction_curve.cpp — evaluation of the tyre grip curve.
#include "platform/physics/wheel_friction_curve.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/field_reader.h"

namespace rl {

float WheelFrictionCurve::Evaluate(float slip) const {
  const float s = std::fabs(slip);
  // The floor keeps the division below defined when extremumSlip is zero or negative; a slip of 0
  // still gives 0.
  const float exSlip = std::max(extremumSlip, 1e-4f);
  float v;
  if (s <= exSlip) {
    const float t = s / exSlip;
    v = extremumValue * t * (1.5f - 0.5f * t * t);  // rises with zero slope at the extremum
  } else if (s < asymptoteSlip) {
    const float t = (s - exSlip) / (asymptoteSlip - exSlip);
    // With the default fields a slip of 0.6 gives t = 0.5 and a weight of 0.5, so v = 0.75.
    v = extremumValue + (asymptoteValue - extremumValue) * t * t * (3.f - 2.f * t);
  } else {
    v = asymptoteValue;
  }
  return v * stiffness;
}

// For non-negative values and stiffness neither eased piece overshoots its ends, so comparing the
// two end values is enough.
float WheelFrictionCurve::Peak() const { return std::max(extremumValue, asymptoteValue) * stiffness; }

void ReadFrictionCurve(FieldReader& r, WheelFrictionCurve& c) {
  r.Float("extremumSlip", c.extremumSlip);
  r.Float("extremumValue", c.extremumValue);
  r.Float("asymptoteSlip", c.asymptoteSlip);
  r.Float("asymptoteValue", c.asymptoteValue);
  r.Float("stiffness", c.stiffness);
}

}  // namespace rl
