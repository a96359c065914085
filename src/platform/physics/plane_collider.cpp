// plane_collider.cpp — endless static plane.
#include "platform/physics/plane_collider.h"

#include "platform/physics/physics_internal.h"

namespace rl {

// Builds the plane y = 0 in local space, facing local up; scale and body kind are ignored, as it
// is endless.
BuiltShape PlaneCollider::BuildShape(const Vec3&, bool) const {
  BuiltShape b;
  b.shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), btScalar(0));
  return b;
}

void PlaneCollider::Load(const nlohmann::json& j, TemplateContext& ctx) { Collider::Load(j, ctx); }

}  // namespace rl
