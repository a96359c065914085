// capsule_collider.h — a capsule (cylinder with hemispherical ends) along one local axis.
#pragma once
#include "platform/physics/collider.h"

namespace rl {

class CapsuleCollider : public Collider {
 public:
  // Radius of the ends and total height including them (m, before scale).
  float radius() const { return radius_; }
  void SetRadius(float metres);
  float height() const { return height_; }
  void SetHeight(float metres);
  // Axis of the capsule: 0 = x, 1 = y, 2 = z.
  int direction() const { return direction_; }
  void SetDirection(int axis);

  // Fields: radius, height, direction, plus the Collider fields.
  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  BuiltShape BuildShape(const Vec3& scale, bool dynamicBody) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.f;
  int direction_ = 1;
};

}  // namespace rl
