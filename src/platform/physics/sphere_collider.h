// sphere_collider.h — a sphere around its object's origin (plus centre).
#pragma once
#include "platform/physics/collider.h"

namespace rl {

class SphereCollider : public Collider {
 public:
  // Radius (m, scaled by the largest axis of the object's scale).
  float radius() const { return radius_; }
  void SetRadius(float metres);

  // Fields: radius, plus the Collider fields.
  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  BuiltShape BuildShape(const Vec3& scale, bool dynamicBody) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace rl
