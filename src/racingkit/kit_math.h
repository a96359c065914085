// kit_math.h — the small maths the racing kit's components share: interpolation, angles,
// look rotations and critically damped smoothing.
#pragma once
#include <algorithm>
#include <cmath>

#include "platform/engine/math.h"

namespace redline::racingkit {

inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Where v lies between a and b, 0..1 (0 when a == b).
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
inline float Sign(float v) { return v > 0 ? 1.f : v < 0 ? -1.f : 0.f; }

// The rotation whose forward (+z) is `forward` and whose up is as near `up` as it can be;
// identity for a zero direction, and a sideways up when forward is vertical.
inline rl::Quat LookRotation(const rl::Vec3& forward, const rl::Vec3& up = rl::Vec3(0, 1, 0)) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return rl::IdentityQuat();
  const rl::Vec3 f = forward / len;
  const rl::Vec3 u = std::fabs(glm::dot(f, glm::normalize(up))) > 0.999f ? rl::Vec3(0, 0, 1) : up;
  return glm::quatLookAtLH(f, u);
}

// Angle in degrees from a to b (unsigned, 0..180).
inline float Angle(const rl::Vec3& a, const rl::Vec3& b) {
  const float d = glm::length(a) * glm::length(b);
  if (d < 1e-12f) return 0;
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / d, -1.f, 1.f)));
}

// Signed angle in degrees from a to b about `axis` (the sign of the axis component of a × b).
inline float SignedAngle(const rl::Vec3& a, const rl::Vec3& b, const rl::Vec3& axis) {
  const float angle = Angle(a, b);
  return glm::dot(glm::cross(a, b), axis) < 0 ? -angle : angle;
}

// Critically damped approach of `current` to `target` over about `smoothTime` seconds;
// `velocity` carries the rate between calls.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // No overshoot.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

// The same for an angle in degrees, along the shorter way.
inline float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
  target = current + rl::DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, dt);
}

// An angle brought back into 0..360 by one turn.
inline float WrapOnce(float degrees) {
  if (degrees < 0) return degrees + 360.f;
  if (degrees > 360) return degrees - 360.f;
  return degrees;
}

}  // namespace redline::racingkit
