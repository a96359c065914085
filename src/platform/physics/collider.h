// collider.h — the base of every collision shape component.
//
// A collider on an object with a Rigidbody (on itself or an ancestor) moves with that body:
// solid colliders become parts of the body's shape, triggers follow it. A collider with no
// body above it is static; moving its object moves it (checked before each step).
// Trigger colliders report OnTriggerEnter/OnTriggerExit instead of pushing back.
// Shape sizes are multiplied by the object's world scale when the shape is built.
#pragma once
#include <memory>

#include "platform/engine/component.h"
#include "platform/physics/physics_types.h"

namespace rl {

struct ColliderState;
struct BuiltShape;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // Shape offset in the object's local axes (m, before scale).
  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& localOffset);
  // Surface: Coulomb friction coefficient and restitution 0..1.
  float friction() const { return friction_; }
  void SetFriction(float mu);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float e);

  // The body this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // Whether it is part of a physics world right now.
  bool inWorld() const;

  // Fields: isTrigger, center [x,y,z], friction, bounciness.
  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The Bullet shape for the current fields at this world scale; `dynamicBody` when it
  // will be part of a body that the simulation moves.
  virtual BuiltShape BuildShape(const Vec3& scale, bool dynamicBody) const = 0;
  // True for shapes that never move with a body (endless planes).
  virtual bool StaticOnly() const { return false; }
  // Subclasses call this when a shape field changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend struct PhysicsAccess;
  friend class Rigidbody;
  std::unique_ptr<ColliderState> state_;
  bool isTrigger_ = false;
  Vec3 center_{0};
  float friction_ = 0.6f;
  float bounciness_ = 0;
};

}  // namespace rl
