// physics_world.cpp — the Bullet world: placement of colliders and bodies, the step, ray
// casts.
//
// Sections: registry · placement · per-step sync · step · queries
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

namespace rl {

// Mirrors an engine's colliders, bodies and wheels into a Bullet world. Registration mostly
// records components and sets a dirty flag; Resolve later turns the flag into placements, so Step
// and Raycast both call it before they use Bullet. A solid collider under a body becomes a child
// of that body's compound, while a trigger or a bodiless collider gets its own collision object.
// Step pushes transforms in, runs the wheels, simulates, writes dynamic poses back and dispatches
// contacts last. Component pointers are borrowed, so a component must be removed before it is
// destroyed.
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

// Member order matters: the Bullet world takes pointers to the four members before it, and reverse
// destruction takes it down before them.
struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // Bodies have Bullet's world gravity switched off, so PushSettings reads this copy through
  // gravity() and applies it body by body.
  Vec3 gravity{0, -9.81f, 0};
  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  std::vector<WheelCollider*> wheels;
  bool dirty = false;  // some collider or body needs (re)placing
  // The tracker gets the same lookup as the ray callback, from a Bullet object and child index to
  // a Collider.
  ContactTracker contacts{&PhysicsAccess::ColliderFor};
  // Entry i belongs to bodies[i] and is good only within one Step, since bodies come and go
  // between steps.
  std::vector<Vec3> preStepCom;               // per body, for frozen position axes
  std::vector<btTransform> preStepTransform;  // per body, for continuous collision
};

namespace {

// ---- registry --------------------------------------------------------------------------
// Never destroyed: an engine deleted by an exit handler (after this file's statics are gone)
// still finds it.
std::map<const Engine*, std::weak_ptr<PhysicsWorld>>& Registry() {
  // The weak pointers keep no world alive; the shared pointer held by the engine's system does.
  static auto* registry = new std::map<const Engine*, std::weak_ptr<PhysicsWorld>>;
  return *registry;
}

// Keeps the order of the rest and does nothing when the item is absent, so Unplace can call it
// without checking membership.
template <class T>
void Erase(std::vector<T*>& v, const T* item) {
  v.erase(std::remove(v.begin(), v.end(), item), v.end());
}

// The comparison is exact and leaves out scale. Step uses it to tell whether game code has written
// a transform since the last write-back.
bool SamePose(const Pose& a, const Pose& b) { return a.position == b.position && a.rotation == b.rotation; }

// The frame a collider's shape sits in: its object's pose moved by the scaled centre.
Pose ColliderFrame(const Collider& c, const Pose& object) {
  // The centre is scaled, then rotated, then added: with scale 2, centre (0, 1, 0) and no
  // rotation, the frame sits 2 m above the object's origin. The signed scale is kept here, so a
  // mirrored object mirrors its centre.
  return {object.position + object.rotation * (object.scale * c.center()), object.rotation, object.scale};
}

// Shapes need positive sizes, so (-2, 0, 1) becomes (2, 0.0001, 1).
Vec3 AbsScale(const Vec3& s) { return glm::max(glm::abs(s), Vec3(1e-4f)); }

}  // namespace

// Reuses the registered world while its weak pointer still locks; an expired entry is simply
// overwritten with the new world.
PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  auto& registry = Registry();
  if (auto it = registry.find(&engine); it != registry.end())
    if (auto world = it->second.lock()) return *world;
  // The constructor is private, which std::make_shared could not reach.
  std::shared_ptr<PhysicsWorld> world(new PhysicsWorld(engine));
  registry[&engine] = world;
  // The engine owns the world through its system: it goes when the engine goes, after the
  // engine's scenes (and every collider in them) are gone.
  engine.AddSystem(FramePhase::PhysicsStep, [world](float dt) { world->Step(dt); });
  return *world;
}

// Makes no world. The temporary lock ends on return, so the raw pointer is good only while the
// engine keeps its system.
PhysicsWorld* PhysicsWorld::Find(const Engine& engine) {
  auto& registry = Registry();
  auto it = registry.find(&engine);
  if (it == registry.end()) return nullptr;
  return it->second.lock().get();
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
  // Several contact points per touch from the first step, so boxes land flat on planes and
  // meshes instead of rocking on one corner.
  impl_->config.setPlaneConvexMultipointIterations(3, 3);
  impl_->config.setConvexConvexMultipointIterations(3, 3);
  impl_->world.setGravity(ToBt(impl_->gravity));
  // Statics sleep and keep their bounds; moved ones are updated one by one.
  impl_->world.setForceUpdateAllAabbs(false);
}

// The Bullet objects belong to the components, so they are taken out before the Bullet world dies.
// The cleared world pointers make later disable and destructor calls of a body skip RemoveBody.
PhysicsWorld::~PhysicsWorld() {
  // Normally empty by now; a component still registered just forgets this world.
  for (Collider* c : impl_->colliders) {
    if (c->state_->inWorld) impl_->world.removeCollisionObject(c->state_->object.get());
    c->state_->inWorld = false;
    c->state_->world = nullptr;
  }
  for (Rigidbody* b : impl_->bodies) {
    if (b->state_->inWorld) impl_->world.removeRigidBody(b->state_->body.get());
    b->state_->inWorld = false;
    b->state_->world = nullptr;
  }
  for (WheelCollider* w : impl_->wheels) w->world_ = nullptr;
  auto& registry = Registry();
  // This world's last shared pointer is already gone, so its own entry reads as expired; a live
  // entry would be a newer world's and stays.
  if (auto it = registry.find(&engine_); it != registry.end() && it->second.expired()) registry.erase(it);
}

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const Vec3& g) {
  impl_->gravity = g;
  impl_->world.setGravity(ToBt(g));
  // -1 equals neither 0 nor 1, the two values PushSettings compares for useGravity, so the
  // comparison is bound to fail and gravity is written again.
  for (Rigidbody* b : impl_->bodies) b->state_->appliedGravity = -1;  // re-pushed at the next step
}

size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::rigidbodyCount() const { return impl_->bodies.size(); }
size_t PhysicsWorld::wheelCount() const { return impl_->wheels.size(); }

// ---- registration ------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
  // No shape is built yet, so a batch of colliders added together is placed in one pass of
  // Resolve.
  c->state_->world = this;
  impl_->colliders.push_back(c);
  impl_->dirty = true;
}

void PhysicsWorld::AddBody(Rigidbody* b) {
  BodyState& s = *b->state_;
  s.world = this;
  s.shapeDirty = true;
  // Bullet puts a body's origin at its centre of mass, so the distance from the object's origin is
  // kept, scaled. Scale 2 and centerOfMass (0, -0.5, 0) give (0, -1, 0).
  s.comOffset = AbsScale(WorldPoseOf(b->transform()).scale) * b->centerOfMass;
  impl_->bodies.push_back(b);
  impl_->dirty = true;  // colliders below it may now belong to it
}

void PhysicsWorld::AddWheel(WheelCollider* w) {
  w->world_ = this;
  // The dirty flag stays as it is: wheels have nothing for Resolve to place and are run directly
  // by Step.
  impl_->wheels.push_back(w);
}

void PhysicsWorld::RemoveWheel(WheelCollider* w) {
  Erase(impl_->wheels, w);
  w->world_ = nullptr;
}

namespace {

// Takes a collider out of wherever it is placed (Bullet world or a body's compound).
void Unplace(btDiscreteDynamicsWorld& world, Collider* c, ColliderState& s, BodyState* body) {
  if (s.inCompound && body) {
    // The child has to leave the compound while its shape still exists, because the next Resolve
    // may replace s.built.
    if (s.built.shape) body->compound->removeChildShape(s.built.shape.get());
    // The body's contact pairs cache algorithms per child shape: drop them with the child, or
    // the next step reads the removed shape (touching a trigger while the scene unloads did).
    if (body->body && body->body->getBroadphaseHandle())
      world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(body->body->getBroadphaseHandle(),
                                                                            world.getDispatcher());
    Erase(body->solids, c);
    // The body needs a fresh compound, and with it new inertia and friction, even if no other
    // child changed.
    body->shapeDirty = true;
  }
  if (body) Erase(body->followers, c);
  // A solid inside a compound is not in the Bullet world by itself, so inWorld is false for it and
  // this is skipped.
  if (s.inWorld) world.removeCollisionObject(s.object.get());
  s.inWorld = false;
  s.inCompound = false;
  s.body = nullptr;
  // Resolve takes the collider up again because of this flag. Its collision object and built shape
  // are kept for reuse.
  s.placed = false;
}

}  // namespace

void PhysicsWorld::RemoveCollider(Collider* c) {
  ColliderState& s = *c->state_;
  Unplace(impl_->world, c, s, s.body ? s.body->state_.get() : nullptr);
  // The tracker is told while the collider is still a valid object, before its owner may destroy
  // it.
  impl_->contacts.Forget(c);
  Erase(impl_->colliders, c);
  s.world = nullptr;
  impl_->dirty = true;
}

// The collider stays registered but is out of Bullet until the next Resolve. needsShape forces a
// rebuild even when scale and body kind are unchanged, for example after a new size.
void PhysicsWorld::ColliderChanged(Collider* c) {
  ColliderState& s = *c->state_;
  s.needsShape = true;
  Unplace(impl_->world, c, s, s.body ? s.body->state_.get() : nullptr);
  impl_->contacts.Forget(c);
  impl_->dirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
  BodyState& s = *b->state_;
  if (s.inWorld) impl_->world.removeRigidBody(s.body.get());
  s.inWorld = false;
  // Its colliders are placed again: as statics, or under another body.
  auto owned = s.solids;
  owned.insert(owned.end(), s.followers.begin(), s.followers.end());
  // The loop runs over a copy because Unplace erases from both solids and followers.
  for (Collider* c : owned) Unplace(impl_->world, c, *c->state_, &s);
  s.solids.clear();
  s.followers.clear();
  Erase(impl_->bodies, b);
  s.world = nullptr;
  // If the body is added again, Resolve then takes its pose from the transform instead of keeping
  // the old Bullet pose.
  s.hasLastWritten = false;
  impl_->dirty = true;
}

// ---- placement ---------------------------------------------------------------------------

namespace {

// The nearest body of this world on the collider's object or above it.
Rigidbody* BodyFor(const Collider& c, const PhysicsWorld* world) {
  // A static-only collider, such as a plane, stays static even with a body above it.
  if (PhysicsAccess::StaticOnly(c)) return nullptr;
  // The search starts at the collider's own object and the first match wins. A disabled body has a
  // null world and is passed over, so its colliders go to the next body up or become static.
  for (GameObject* o = c.gameObject(); o; o = o->parent())
    for (auto& comp : o->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && PhysicsAccess::State(*rb).world == world) return rb;
  return nullptr;
}

// Moves from the object's origin to the centre of mass. An object at (10, 0, 0) turned 90 degrees
// about y with offset (0, 0, 1) gives (11, 0, 0).
Pose BodyFrame(const Pose& object, const Vec3& comOffset) {
  return {object.position + object.rotation * comOffset, object.rotation, object.scale};
}

// The inverse of Compose: an unrotated parent at (5, 0, 0) and a child at (5, 2, 0) give the local
// position (0, 2, 0). Scale is not made relative; the child's is passed through.
Pose Relative(const Pose& parent, const Pose& child) {
  const Quat inv = glm::inverse(parent.rotation);
  return {inv * (child.position - parent.position), glm::normalize(inv * child.rotation), child.scale};
}

// The rotation is normalised so that rounding in the product does not leave a quaternion off unit
// length.
Pose Compose(const Pose& parent, const Pose& local) {
  return {parent.position + parent.rotation * local.position, glm::normalize(parent.rotation * local.rotation),
          local.scale};
}

}  // namespace

// Const so that ray casts can call it; the changes go through impl_. Colliders come first because
// they fill each body's solids list, from which the second loop builds the compounds.
void PhysicsWorld::Resolve() const {
  Impl& m = *impl_;
  if (!m.dirty) return;
  m.dirty = false;
  for (Collider* c : m.colliders) {
    ColliderState& s = *c->state_;
    Rigidbody* rb = BodyFor(*c, this);
    // Only a new owner or a needed shape leads to a new placement. Movement is not noticed here;
    // Step deals with that.
    if (s.placed && s.body == rb && !s.needsShape) continue;
    Unplace(m.world, c, s, s.body ? s.body->state_.get() : nullptr);

    const Pose object = WorldPoseOf(c->transform());
    const Vec3 scale = AbsScale(object.scale);
    const bool dynamicBody = rb && !rb->isKinematic;
    // Scale is baked into the shape, and Build is told whether the body is dynamic, so a change in
    // either calls for a new shape.
    if (s.needsShape || !s.built.shape || s.builtScale != scale || s.builtDynamic != dynamicBody) {
      // A compound may still point at the old shape only if it is ours; Unplace removed it.
      s.built = PhysicsAccess::Build(*c, scale, dynamicBody);
      s.builtScale = scale;
      s.builtDynamic = dynamicBody;
      s.needsShape = false;
    }
    // A collider without a shape stays unplaced and is tried again whenever the world is next
    // dirty.
    if (!s.built.shape) continue;
    const Pose frame = ColliderFrame(*c, object);
    s.body = rb;
    s.placed = true;
    if (rb) {
      BodyState& b = *rb->state_;
      const Pose bodyObject = WorldPoseOf(rb->transform());
      // Measured once, at placement. Later steps reuse this offset and do not read the collider's
      // own transform while it belongs to the body.
      s.localToBody = Relative(BodyFrame(bodyObject, b.comOffset), frame);
      // A solid needs no collision object of its own: the body loop below adds its shape to the
      // compound.
      if (!c->isTrigger()) {
        s.inCompound = true;
        b.solids.push_back(c);
        b.shapeDirty = true;
        continue;
      }
      b.followers.push_back(c);
    }
    // Standalone: a static collider, or a trigger following its body.
    if (!s.object) {
      s.object = std::make_unique<btCollisionObject>();
      s.object->setUserPointer(c);
      // The index says which type the user pointer has, so the ray callback can cast it correctly.
      s.object->setUserIndex(int(OwnerKind::Collider));
    }
    btCollisionObject& o = *s.object;
    o.setCollisionShape(s.built.shape.get());
    o.setFriction(c->friction());
    o.setRestitution(c->bounciness());
    // The object is reused, so flags from an earlier placement, say as a static, must be cleared
    // first.
    int flags = o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Contacts are still found but push nothing. The ray callback also knows triggers by this
    // flag.
    if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (rb) {
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      // A trigger that fell asleep could miss overlaps while its body carries it around.
      o.setActivationState(DISABLE_DEACTIVATION);
      s.group = rb->isKinematic ? group::kKinematicTrigger : group::kDynamicTrigger;
      const Pose bodyObject = WorldPoseOf(rb->transform());
      const Pose placed = Compose(BodyFrame(bodyObject, rb->state_->comOffset), s.localToBody);
      o.setWorldTransform(ToBt(placed.position, placed.rotation));
    } else {
      flags |= btCollisionObject::CF_STATIC_OBJECT;
      // With forced bounds updates off, Bullet leaves the bounds of sleeping objects alone, so
      // idle statics cost little.
      o.forceActivationState(ISLAND_SLEEPING);
      s.group = c->isTrigger() ? group::kStaticTrigger : group::kStaticSolid;
      o.setWorldTransform(ToBt(frame.position, frame.rotation));
      // Step compares against this version, so only moves made after this placement count.
      s.placedVersion = c->transform().worldVersion();
    }
    o.setCollisionFlags(flags);
    m.world.addCollisionObject(&o, s.group, group::MaskOf(s.group));
    s.addedTo = &m.world;
    s.inWorld = true;
  }

  for (Rigidbody* rb : m.bodies) {
    BodyState& b = *rb->state_;
    if (!b.shapeDirty && b.inWorld) continue;
    // The body leaves before its shape is swapped, so Bullet makes its bounds and pairs afresh
    // when it is added again.
    if (b.inWorld) m.world.removeRigidBody(b.body.get());
    b.inWorld = false;
    const Pose object = WorldPoseOf(rb->transform());
    const Pose frame = BodyFrame(object, b.comOffset);
    if (b.shapeDirty) {
      // Children go in the order of solids, so in a fresh compound child index i is b.solids[i].
      auto compound = std::make_unique<btCompoundShape>(true, int(b.solids.size()));
      for (Collider* c : b.solids) {
        const Pose& local = c->state_->localToBody;
        compound->addChildShape(ToBt(local.position, local.rotation), c->state_->built.shape.get());
      }
      // The body must point at the new compound before the next line frees the old one.
      b.body->setCollisionShape(compound.get());
      b.compound = std::move(compound);
      b.shapeDirty = false;
      b.appliedMass = -1;  // inertia follows the new shape
      if (!b.solids.empty()) {
        // A Bullet body has one friction and one bounciness, so the first solid collider's values
        // stand for the whole compound.
        b.body->setFriction(b.solids.front()->friction());
        b.body->setRestitution(b.solids.front()->bounciness());
      }
    }
    // Has to come after the new compound, from which inertia is computed, and before addRigidBody,
    // which sorts bodies by their mass and kinematic flags.
    PhysicsAccess::PushSettings(*rb);
    // Only a newly added body takes its pose from the transform; one that is placed again keeps
    // its Bullet pose.
    if (!b.hasLastWritten) {
      b.body->setWorldTransform(ToBt(frame.position, frame.rotation));
      b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
      b.lastWritten = object;
      b.hasLastWritten = true;
    }
    const int g = rb->isKinematic ? group::kKinematicSolid : group::kDynamicSolid;
    m.world.addRigidBody(b.body.get(), g, group::MaskOf(g));
    b.inWorld = true;
    // Remembered so that Step can notice a later switch of isKinematic and place the body again.
    b.appliedKinematic = rb->isKinematic ? 1 : 0;
  }
}

// ---- per-step sync -------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
  Impl& m = *impl_;
  // A zero or negative step does nothing at all: no placement, no callbacks, no count.
  if (dt <= 0) return;

  // Kinematic switches change groups and shapes: place those bodies again.
  for (Rigidbody* rb : m.bodies) {
    BodyState& b = *rb->state_;
    const Vec3 com = AbsScale(WorldPoseOf(rb->transform()).scale) * rb->centerOfMass;
    // -1 means the body has not been placed yet. A changed centre of mass counts too, because each
    // localToBody is measured from it.
    if ((b.appliedKinematic != -1 && b.appliedKinematic != (rb->isKinematic ? 1 : 0)) || com != b.comOffset) {
      b.comOffset = com;
      auto owned = b.solids;
      owned.insert(owned.end(), b.followers.begin(), b.followers.end());
      for (Collider* c : owned) Unplace(m.world, c, *c->state_, &b);
      b.shapeDirty = true;
      m.dirty = true;
    }
  }
  Resolve();

  // Statics that were moved by game code.
  if (autoSyncStaticColliders) {
    for (Collider* c : m.colliders) {
      ColliderState& s = *c->state_;
      // Colliders with a body are skipped since the body carries them; for the rest, comparing
      // versions avoids computing a world pose.
      if (!s.inWorld || s.body || c->transform().worldVersion() == s.placedVersion) continue;
      const Pose object = WorldPoseOf(c->transform());
      // A new scale needs a new shape, so the collider goes back through placement.
      // ColliderChanged leaves m.colliders as it is, so this loop may go on.
      if (AbsScale(object.scale) != s.builtScale) {
        ColliderChanged(c);
        continue;
      }
      const Pose frame = ColliderFrame(*c, object);
      s.object->setWorldTransform(ToBt(frame.position, frame.rotation));
      // A sleeping static gets no bounds update from Bullet, so without this call rays and
      // contacts would look for it at the old place.
      m.world.updateSingleAabb(s.object.get());
      s.placedVersion = c->transform().worldVersion();
    }
    Resolve();
  }

  // Bodies: settings, teleports, kinematic targets, followers, drag.
  m.preStepCom.resize(m.bodies.size());
  m.preStepTransform.resize(m.bodies.size());
  for (size_t i = 0; i < m.bodies.size(); ++i) {
    Rigidbody* rb = m.bodies[i];
    BodyState& b = *rb->state_;
    // Runs every step, so game code can change mass, constraints or useGravity as plain fields.
    PhysicsAccess::PushSettings(*rb);
    btRigidBody& body = *b.body;
    Pose object = WorldPoseOf(rb->transform());
    if (b.hasMovePosition) object.position = b.movePosition;
    if (b.hasMoveRotation) object.rotation = glm::normalize(b.moveRotation);
    const Pose frame = BodyFrame(object, b.comOffset);
    if (rb->isKinematic) {
      // The interpolation pose is left behind on purpose: Bullet derives a kinematic body's
      // velocity from the gap, which lets it push what it meets.
      body.setWorldTransform(ToBt(frame.position, frame.rotation));
    } else if (!SamePose(object, b.lastWritten) || b.hasMovePosition || b.hasMoveRotation) {
      body.setWorldTransform(ToBt(frame.position, frame.rotation));
      body.setInterpolationWorldTransform(body.getWorldTransform());
      body.activate(true);
    }
    if (b.hasMovePosition || b.hasMoveRotation) {
      // The transform takes the target too; otherwise a kinematic body would return to its old
      // pose at the next step.
      rb->transform().SetPosition(object.position);
      rb->transform().SetRotation(object.rotation);
      b.hasMovePosition = b.hasMoveRotation = false;
    }
    m.preStepCom[i] = ToGlm(body.getWorldTransform().getOrigin());
    m.preStepTransform[i] = body.getWorldTransform();
    if (!rb->isKinematic) {
      // Drag 0.5 at a step of 0.02 s keeps 0.99 of the velocity. At drag 100 the factor would be
      // -1, so it is held at 0 and the body stops instead of reversing.
      const float lin = std::max(0.f, 1.f - rb->drag * dt);
      const float ang = std::max(0.f, 1.f - rb->angularDrag * dt);
      if (lin != 1.f) body.setLinearVelocity(body.getLinearVelocity() * lin);
      if (ang != 1.f) body.setAngularVelocity(body.getAngularVelocity() * ang);
    }
    b.wheelCount = 0;
  }
  for (Rigidbody* rb : m.bodies) {
    BodyState& b = *rb->state_;
    const btTransform& t = b.body->getWorldTransform();
    for (Collider* f : b.followers) {
      const Pose& local = f->state_->localToBody;
      // Multiplying the transforms does the same as Compose. Triggers are moved here only, before
      // the simulation.
      f->state_->object->setWorldTransform(t * ToBt(local.position, local.rotation));
    }
  }

  // Wheels push their bodies.
  std::vector<std::pair<WheelCollider*, Rigidbody*>> wheels;
  wheels.reserve(m.wheels.size());
  for (WheelCollider* w : m.wheels) {
    Rigidbody* rb = w->FindBody();
    if (rb && rb->inWorld() && !rb->isKinematic) {
      // Every body's count is complete before the first SimulateBody call below.
      ++rb->state_->wheelCount;
      wheels.emplace_back(w, rb);
    } else {
      w->SetAirborne();
    }
  }
  // All wheels of one body together, in the order they joined.
  std::vector<WheelCollider*> group;
  // A null body marks a wheel as already taken. For bodies A, B, A the first pass takes wheels 0
  // and 2, the second takes wheel 1, and index 2 is then skipped.
  for (size_t i = 0; i < wheels.size(); ++i) {
    Rigidbody* rb = wheels[i].second;
    if (!rb) continue;
    group.clear();
    for (size_t j = i; j < wheels.size(); ++j)
      if (wheels[j].second == rb) {
        group.push_back(wheels[j].first);
        wheels[j].second = nullptr;
      }
    WheelCollider::SimulateBody(*this, *rb, group, dt);
  }

  // ---- step
  m.world.stepSimulation(dt, 0, dt);
  // With zero substeps allowed, the call above advances Bullet once by exactly dt, so this counts
  // real simulation steps.
  ++stepCount_;

  // Poses back into transforms.
  for (size_t i = 0; i < m.bodies.size(); ++i) {
    Rigidbody* rb = m.bodies[i];
    BodyState& b = *rb->state_;
    if (rb->isKinematic) {
      // A kinematic body is led by its transform, so nothing is written back. Keeping lastWritten
      // current stops a later switch to dynamic from looking like a teleport.
      b.lastWritten = WorldPoseOf(rb->transform());
      continue;
    }
    btRigidBody& body = *b.body;
    // Done before the axis freeze and the write-back, so both work from the corrected pose.
    if (rb->collisionDetectionMode == CollisionDetectionMode::Continuous &&
        EndStepAtFirstHit(m.world, body, m.preStepTransform[i]))
      m.world.updateSingleAabb(&body);
    // The linear factor blocks forces along a frozen axis, but a velocity set directly would still
    // move the body. Position is therefore restored and that velocity cleared. It is the centre of
    // mass that is held, so a turning object's origin may still shift.
    if (const int frozen = rb->constraints & kFreezePosition) {
      btTransform t = body.getWorldTransform();
      btVector3 p = t.getOrigin();
      btVector3 v = body.getLinearVelocity();
      const Vec3& before = m.preStepCom[i];
      if (frozen & kFreezePositionX) p.setX(before.x), v.setX(0);
      if (frozen & kFreezePositionY) p.setY(before.y), v.setY(0);
      if (frozen & kFreezePositionZ) p.setZ(before.z), v.setZ(0);
      t.setOrigin(p);
      body.setWorldTransform(t);
      body.setLinearVelocity(v);
    }
    const btTransform& t = body.getWorldTransform();
    const Quat rot = glm::normalize(ToGlm(t.getRotation()));
    // Undoes BodyFrame: the rotated offset is taken off again to get from the centre of mass to
    // the object's origin.
    const Vec3 pos = ToGlm(t.getOrigin()) - rot * b.comOffset;
    rb->transform().SetPosition(pos);
    rb->transform().SetRotation(rot);
    // Read back from the transform instead of using pos and rot, since a parent's transform can
    // round them. The exact comparison in the next step would take that for a teleport.
    b.lastWritten = WorldPoseOf(rb->transform());
  }

  // ---- contacts
  m.contacts.Collect(m.dispatcher);
  // Callbacks come last, when transforms are final and no loop over bodies or colliders is
  // running, so they may disable components.
  m.contacts.Dispatch();
}

// ---- queries -------------------------------------------------------------------------------

namespace {

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, const RaycastFilter& f)
      : ClosestRayResultCallback(from, to), filter(f) {
    m_collisionFilterGroup = group::kQuery;
    m_collisionFilterMask = group::kAll;
  }
  // Turns away whole objects before their shapes are tested.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (filter.triggers == QueryTriggers::Ignore &&
        (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
      return false;
    if (filter.ignoreBody) {
      // A body's solids are reported under the body itself, while its triggers are separate
      // objects whose owner has to be looked up.
      if (OwnerKind(o->getUserIndex()) == OwnerKind::Rigidbody && o->getUserPointer() == filter.ignoreBody)
        return false;
      if (OwnerKind(o->getUserIndex()) == OwnerKind::Collider &&
          static_cast<const Collider*>(o->getUserPointer())->attachedRigidbody() == filter.ignoreBody)
        return false;
    }
    return true;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound, Bullet passes the child index in the triangle field; -1 stands for no part
    // information.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsAccess::ColliderFor(r.m_collisionObject, child);
    // Layers are checked per hit because children of one compound can sit on different objects.
    // Returning the fraction unchanged keeps the ray at its length, so things behind a rejected
    // hit are still found.
    if (!c || !(filter.layerMask & LayerBit(c->gameObject()->layer()))) return m_closestHitFraction;
    // Must come before the base call, which overwrites m_closestHitFraction.
    if (r.m_hitFraction < m_closestHitFraction) collider = c;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const RaycastFilter& filter;
  Collider* collider = nullptr;
};

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit,
                           uint32_t layerMask, QueryTriggers triggers) const {
  RaycastFilter filter;
  filter.layerMask = layerMask;
  filter.triggers = triggers;
  return Raycast(origin, direction, maxDistance, filter, hit);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, const RaycastFilter& filter,
                           RaycastHit* hit) const {
  const float len = glm::length(direction);
  // A direction of no length cannot be normalised, and the negated test also turns away a NaN
  // distance.
  if (len < 1e-9f || !(maxDistance > 0)) return false;
  // Lets a ray find components added since the last step; moved transforms still wait for Step.
  Resolve();
  const Vec3 dir = direction / len;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
  RayCallback cb(from, to, filter);
  impl_->world.rayTest(from, to, cb);
  if (!cb.hasHit() || !cb.collider) return false;
  if (hit) {
    hit->point = ToGlm(cb.m_hitPointWorld);
    Vec3 n = ToGlm(cb.m_hitNormalWorld);
    const float nl = glm::length(n);
    hit->normal = nl > 1e-9f ? n / nl : Vec3(0, 1, 0);
    // The fraction runs from 0 to 1 along the ray: 0.25 of 20 m is 5 m.
    hit->distance = float(cb.m_closestHitFraction) * maxDistance;
    hit->collider = cb.collider;
    hit->rigidbody = cb.collider->attachedRigidbody();
  }
  return true;
}

}  // namespace rl
