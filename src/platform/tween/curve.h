// curve.h — a key-framed curve: the custom easing of a tween, drawn as keys with tangents.
//
// Between two keys the curve is a cubic Hermite segment. A key's tangents are slopes (value
// per unit of time); a key made without tangents takes the slopes of the straight lines to
// its neighbours, so a curve of such keys is made of straight segments. Before the first key
// the curve holds the first value, after the last the last value; with no keys it is the
// straight line from (0, 0) to (1, 1).
#pragma once
#include <optional>
#include <vector>

namespace rl {

struct CurveKey {
  float time = 0;                   // usually 0..1 (tween progress)
  float value = 0;                  // eased progress at that time
  std::optional<float> inTangent;   // slope arriving at the key
  std::optional<float> outTangent;  // slope leaving the key
};

class Curve {
 public:
  Curve() = default;
  // Keys in any order; they are kept sorted by time.
  explicit Curve(std::vector<CurveKey> keys);

  // (0, 0) to (1, 1) in a straight line.
  static Curve Linear();
  // (0, 0) to (1, 1) with flat ends (slow in, slow out).
  static Curve EaseInOut();

  void AddKey(CurveKey key);
  const std::vector<CurveKey>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

  // The curve's value at `time`.
  float Evaluate(float time) const;

 private:
  float OutSlope(size_t i) const;
  float InSlope(size_t i) const;
  std::vector<CurveKey> keys_;
};

}  // namespace rl
