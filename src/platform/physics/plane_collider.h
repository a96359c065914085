// plane_collider.h — an endless flat ground through its object's origin (plus centre),
// facing the object's local up. Static only: it ignores any Rigidbody above it.
#pragma once
#include "platform/physics/collider.h"

namespace rl {

class PlaneCollider : public Collider {
 public:
  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  BuiltShape BuildShape(const Vec3& scale, bool dynamicBody) const override;
  bool StaticOnly() const override { return true; }
};

}  // namespace rl
