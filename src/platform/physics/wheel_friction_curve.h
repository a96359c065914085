// wheel_friction_curve.h — how much grip a tyre gives for how much it slips.
//
// The curve rises smoothly from (0, 0) to its extremum (extremumSlip, extremumValue), then
// falls (or rises) smoothly to the asymptote (asymptoteSlip, asymptoteValue) and stays there.
// Values are friction coefficients: force = value × stiffness × the wheel's load.
// Forward slip is the slip ratio (wheel surface speed − ground speed) / ground speed;
// sideways slip is the slip angle in radians.
#pragma once
namespace rl {

class FieldReader;

struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.f;

  // Friction coefficient at this slip (sign ignored), stiffness included.
  float Evaluate(float slip) const;
  // The highest coefficient anywhere on the curve, stiffness included.
  float Peak() const;

  bool operator==(const WheelFrictionCurve&) const = default;
};

// Reads the five fields of a template's curve object (missing ones keep their value).
void ReadFrictionCurve(FieldReader& r, WheelFrictionCurve& curve);

}  // namespace rl
