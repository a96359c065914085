// curve.cpp — key-framed curve evaluation (cubic Hermite segments).
#include "platform/tween/curve.h"

#include <algorithm>

namespace rl {

// Keeps keys sorted by time and blends between the two that surround a query, with upper_bound
// picking the segment and a cubic Hermite formula joining its ends. Each missing tangent is worked
// out at query time from the current neighbours, so adding a key can also reshape the segments
// beside it. The sort is stable, so keys that share a time keep their given order and form a jump.
Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Linear() { return Curve({{0, 0, {}, {}}, {1, 1, {}, {}}}); }

Curve Curve::EaseInOut() { return Curve({{0, 0, 0.f, 0.f}, {1, 1, 0.f, 0.f}}); }

void Curve::AddKey(CurveKey key) {
  auto at =
      std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const CurveKey& k) { return t < k.time; });
  keys_.insert(at, key);
}

static float Slope(const CurveKey& a, const CurveKey& b) {
  const float dt = b.time - a.time;
  // Keys at the same time have no finite slope; 0 avoids the division.
  return dt > 0 ? (b.value - a.value) / dt : 0.f;
}

float Curve::OutSlope(size_t i) const {
  if (keys_[i].outTangent) return *keys_[i].outTangent;
  return i + 1 < keys_.size() ? Slope(keys_[i], keys_[i + 1]) : 0.f;
}

float Curve::InSlope(size_t i) const {
  if (keys_[i].inTangent) return *keys_[i].inTangent;
  return i > 0 ? Slope(keys_[i - 1], keys_[i]) : 0.f;
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return std::clamp(time, 0.f, 1.f);
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The segment [i, i + 1] that holds `time`.
  const size_t i =
      size_t(std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const CurveKey& k) { return t < k.time; }) -
             keys_.begin()) -
      1;
  const CurveKey& a = keys_[i];
  const CurveKey& b = keys_[i + 1];
  const float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  const float s = (time - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * dt * OutSlope(i) + h01 * b.value + h11 * dt * InSlope(i + 1);
}

}  // namespace rl
