// box_collider.h — an axis-aligned box in its object's local frame.
#pragma once
#include "platform/physics/collider.h"

namespace rl {

class BoxCollider : public Collider {
 public:
  // Full edge lengths in local axes (m, before scale).
  const Vec3& size() const { return size_; }
  void SetSize(const Vec3& metres);

  // Fields: size [x,y,z], plus the Collider fields.
  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  BuiltShape BuildShape(const Vec3& scale, bool dynamicBody) const override;

 private:
  Vec3 size_{1, 1, 1};
};

}  // namespace rl
