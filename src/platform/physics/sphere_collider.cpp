// sphere_collider.cpp — sphere shape.
#include "platform/physics/sphere_collider.h"

#include <algorithm>

#include "platform/engine/field_reader.h"
#include "platform/physics/physics_internal.h"

namespace rl {

void SphereCollider::SetRadius(float r) {
  // An equal radius returns early, so setting the same value again does not report a shape change.
  if (r == radius_) return;
  radius_ = r;
  ShapeChanged();
}

BuiltShape SphereCollider::BuildShape(const Vec3& scale, bool) const {
  const float s = std::max({scale.x, scale.y, scale.z});
  BuiltShape b;
  // A btSphereShape has one radius, so the largest axis sets the size: radius 0.5 under scale (1,
  // 2, 3) gives 1.5 m. The floor keeps a zero radius from building a sphere of no size.
  b.shape = std::make_unique<btSphereShape>(std::max(1e-3f, radius_ * s));
  return b;
}

void SphereCollider::Load(const nlohmann::json& j, TemplateContext& ctx) {
  Collider::Load(j, ctx);
  float r = radius_;
  FieldReader(j, ctx, *gameObject()).Float("radius", r);
  SetRadius(r);
}

}  // namespace rl
