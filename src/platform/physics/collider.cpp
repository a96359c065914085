// collider.cpp — the collider base: registration with the world and the shared fields.
#include "platform/physics/collider.h"

#include "platform/engine/engine.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"

namespace rl {

Collider::Collider() : state_(std::make_unique<ColliderState>()) {}

Collider::~Collider() {
  if (state_->world) state_->world->RemoveCollider(this);
  // A collision object must never outlive its place in the Bullet world: the world's contact
  // pairs would read it after it is freed (seen with a kinematic body inside a trigger while
  // the scene unloaded).
  if (state_->object && state_->object->getBroadphaseHandle() && state_->addedTo)
    state_->addedTo->removeCollisionObject(state_->object.get());
}

void Collider::OnEnable() {
  if (gameObject()->scene()) PhysicsWorld::Of(gameObject()->scene()->engine()).AddCollider(this);
}

void Collider::OnDisable() {
  if (state_->world) state_->world->RemoveCollider(this);
}

void Collider::OnDestroy() {
  if (state_->world) state_->world->RemoveCollider(this);
}

void Collider::ShapeChanged() {
  state_->needsShape = true;
  if (state_->world) state_->world->ColliderChanged(this);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vec3& c) {
  if (c == center_) return;
  center_ = c;
  ShapeChanged();
}

void Collider::SetFriction(float mu) {
  if (mu == friction_) return;
  friction_ = mu;
  ShapeChanged();
}

void Collider::SetBounciness(float e) {
  if (e == bounciness_) return;
  bounciness_ = e;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  if (state_->world) {
    if (!state_->placed) state_->world->Resolve();
    return state_->placed ? state_->body : nullptr;
  }
  // Not in a world yet: the body it would join.
  if (StaticOnly() || !gameObject()) return nullptr;
  for (GameObject* o = gameObject(); o; o = o->parent())
    if (auto* rb = o->GetComponent<Rigidbody>()) return rb;
  return nullptr;
}

bool Collider::inWorld() const { return state_->world != nullptr; }

void Collider::Load(const nlohmann::json& j, TemplateContext& ctx) {
  FieldReader r(j, ctx, *gameObject());
  bool trigger = isTrigger_;
  Vec3 c = center_;
  float mu = friction_, e = bounciness_;
  r.Bool("isTrigger", trigger);
  r.Vec3("center", c);
  r.Float("friction", mu);
  r.Float("bounciness", e);
  SetTrigger(trigger);
  SetCenter(c);
  SetFriction(mu);
  SetBounciness(e);
}

}  // namespace rl
