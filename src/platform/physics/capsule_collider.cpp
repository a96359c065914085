// capsule_collider.cpp — capsule shape along x, y or z.
#include "platform/physics/capsule_collider.h"

#include <algorithm>

#include "platform/engine/field_reader.h"
#include "platform/physics/physics_internal.h"

namespace rl {

void CapsuleCollider::SetRadius(float r) {
  if (r == radius_) return;
  radius_ = r;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
  if (h == height_) return;
  height_ = h;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  axis = std::clamp(axis, 0, 2);
  if (axis == direction_) return;
  direction_ = axis;
  ShapeChanged();
}

BuiltShape CapsuleCollider::BuildShape(const Vec3& scale, bool) const {
  // The radius scales with the larger of the two cross axes, the length with the capsule axis.
  const int a = direction_, b = (direction_ + 1) % 3, c = (direction_ + 2) % 3;
  const float r = std::max(1e-3f, radius_ * std::max(scale[b], scale[c]));
  const float cylinder = std::max(0.f, height_ * scale[a] - 2 * r);
  BuiltShape out;
  if (a == 0) out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
  else if (a == 1) out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
  else out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
  return out;
}

void CapsuleCollider::Load(const nlohmann::json& j, TemplateContext& ctx) {
  Collider::Load(j, ctx);
  float r = radius_, h = height_;
  int d = direction_;
  FieldReader reader(j, ctx, *gameObject());
  reader.Float("radius", r);
  reader.Float("height", h);
  reader.Int("direction", d, 0, 2);  // the axis: 0 x, 1 y, 2 z
  SetRadius(r);
  SetHeight(h);
  SetDirection(d);
}

}  // namespace rl
