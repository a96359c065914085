// box_collider.cpp — box shape.
#include "platform/physics/box_collider.h"

#include "platform/engine/field_reader.h"
#include "platform/physics/physics_internal.h"

namespace rl {

// Keeps a box's edge lengths and reports a shape change only when they differ; Load goes through
// the same setter.
void BoxCollider::SetSize(const Vec3& s) {
  if (s == size_) return;
  size_ = s;
  ShapeChanged();
}

BuiltShape BoxCollider::BuildShape(const Vec3& scale, bool) const {
  // Bullet takes half extents: an edge of 2 at scale -3 gives 3. The floor of 1 mm keeps a zero
  // size or scale from making a flat box.
  const Vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vec3(1e-3f));
  BuiltShape b;
  b.shape = std::make_unique<btBoxShape>(ToBt(half));
  return b;
}

void BoxCollider::Load(const nlohmann::json& j, TemplateContext& ctx) {
  Collider::Load(j, ctx);
  Vec3 s = size_;
  FieldReader(j, ctx, *gameObject()).Vec3("size", s);
  SetSize(s);
}

}  // namespace rl
