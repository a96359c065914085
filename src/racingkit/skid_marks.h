// skid_marks.h — the dark tyre marks skidding wheels leave on the road, for the whole scene in
// one mesh.
//
// Each mark is a quad from the previous point of the same trail to the new one, `markWidth`
// wide, lying on the ground; when the buffer of `maxMarks` quads is full the oldest go first.
// The mesh is drawn by the MeshRenderer on the same object (made at start when missing) with
// its material (translucent; the marks' opacity is in their vertex colours).
#pragma once
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace rl {
class Mesh;
}

namespace redline::racingkit {

class SkidMarks : public rl::Component {
 public:
  static constexpr int kMaxMarksLimit = 65536;  // the most a content file may ask for
  int maxMarks = 1024;
  float markWidth = 0.3f;      // m
  float groundOffset = 0.03f;  // m above the contact, over the road's surface
  float minDistance = 0.25f;   // m between the points of a trail

  // Carries on the trail whose last mark is `lastIndex` (-1: starts a new one) to `point` on a
  // surface with this normal, at opacity 0..1. Returns the index to pass next time.
  int AddSkidMark(const rl::Vec3& point, const rl::Vec3& normal, float opacity, int lastIndex);
  size_t markCount() const { return count_; }

  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  struct Point {
    rl::Vec3 position, normal, side;
    float opacity;
  };
  std::vector<Point> points_;  // the last point of each mark (by index)
  std::shared_ptr<rl::Mesh> mesh_;
  size_t next_ = 0, count_ = 0;
  bool dirty_ = false;
};

}  // namespace redline::racingkit
