// physics_internal.h — what the physics layer's own .cpp files share and nobody else
// includes: glm/Bullet conversions, a cheap world-pose walk, collision groups, and the
// Bullet-side state behind Collider and Rigidbody.
//
// Sections: conversions · poses · collision groups · collider state · body state · access ·
// continuous collision
#pragma once
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"

namespace rl {

class Rigidbody;
class PhysicsWorld;

// ---- conversions ---------------------------------------------------------------------
inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 ToGlm(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline Quat ToGlm(const btQuaternion& q) { return Quat(float(q.w()), float(q.x()), float(q.y()), float(q.z())); }

// ---- poses ---------------------------------------------------------------------------
// A rigid pose with the scale it was taken at.
struct Pose {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1};
};

// World pose of a transform in one walk up the parent chain (no matrices).
inline Pose WorldPoseOf(const Transform& t) {
  Pose p{t.localPosition(), t.localRotation(), t.localScale()};
  for (const Transform* a = t.parent(); a; a = a->parent()) {
    p.position = a->localRotation() * (a->localScale() * p.position) + a->localPosition();
    p.rotation = a->localRotation() * p.rotation;
    p.scale = a->localScale() * p.scale;
  }
  return p;
}

inline btTransform ToBt(const Vec3& position, const Quat& rotation) {
  return btTransform(ToBt(glm::normalize(rotation)), ToBt(position));
}

// ---- collision groups ------------------------------------------------------------------
// Each placed collision object is in exactly one group; the masks say which pairs Bullet
// even looks at: statics never meet statics, kinematic solids only meet dynamics and
// triggers, and the query bit lets ray casts see everything.
namespace group {
constexpr int kDynamicSolid = 1, kDynamicTrigger = 2, kKinematicSolid = 4, kKinematicTrigger = 8, kStaticSolid = 16,
              kStaticTrigger = 32, kQuery = 64;
constexpr int kAll = 127;
constexpr int MaskOf(int g) {
  switch (g) {
    case kKinematicSolid: return kDynamicSolid | kDynamicTrigger | kStaticTrigger | kKinematicTrigger | kQuery;
    case kKinematicTrigger: return kAll;
    case kStaticSolid: return kDynamicSolid | kDynamicTrigger | kKinematicTrigger | kQuery;
    case kStaticTrigger: return kDynamicSolid | kDynamicTrigger | kKinematicSolid | kKinematicTrigger | kQuery;
    default: return kAll;
  }
}
}  // namespace group

// btCollisionObject::getUserIndex() says what its user pointer is.
enum class OwnerKind : int { None = 0, Collider = 1, Rigidbody = 2 };

// ---- collider state ----------------------------------------------------------------------
// A Bullet shape, with whatever data it points into (mesh arrays) kept alive beside it.
struct BuiltShape {
  std::shared_ptr<void> data;  // destroyed after the shape
  std::unique_ptr<btCollisionShape> shape;
};

struct ColliderState {
  PhysicsWorld* world = nullptr;  // set while registered
  BuiltShape built;               // built at the scale in builtScale
  Vec3 builtScale{1};
  bool builtDynamic = false;  // built for a body the simulation moves
  bool needsShape = true;     // shape fields changed since the last build
  // Placement: standalone (own collision object), or a solid child of a body's compound.
  std::unique_ptr<btCollisionObject> object;  // standalone placement
  bool inWorld = false;                       // `object` is added to the Bullet world
  btCollisionWorld* addedTo = nullptr;        // the Bullet world `object` was last added to
  Rigidbody* body = nullptr;                  // the body it belongs to (compound child or follower trigger)
  bool inCompound = false;
  int group = 0;
  Pose localToBody;            // pose in the body's centre-of-mass frame
  uint64_t placedVersion = 0;  // static colliders: the transform's world version last placed from
  bool placed = false;
};

// ---- body state ----------------------------------------------------------------------------
struct BodyState {
  PhysicsWorld* world = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  bool inWorld = false;
  bool shapeDirty = true;                  // compound must be rebuilt from `solids`
  std::vector<class Collider*> solids;     // compound children, in child order
  std::vector<class Collider*> followers;  // trigger colliders moved with the body
  Vec3 comOffset{0};                       // centre of mass from the object origin, object axes, scaled (m)
  Pose lastWritten;                        // object pose written after the last step
  bool hasLastWritten = false;
  // Settings last pushed into Bullet.
  float appliedMass = -1;
  int appliedKinematic = -1;
  int appliedConstraints = -1;
  int appliedGravity = -1;
  Vec3 appliedCom{0};
  // Kinematic moves requested for the next step.
  bool hasMovePosition = false, hasMoveRotation = false;
  Vec3 movePosition{0};
  Quat moveRotation{1, 0, 0, 0};
  int wheelCount = 0;  // wheels that pushed this body in the current step
};

// ---- access ----------------------------------------------------------------------------
// The physics layer's own door into its components' Bullet-side state.
struct PhysicsAccess {
  static ColliderState& State(const Collider& c) { return *c.state_; }
  static BodyState& State(const Rigidbody& b) { return *b.state_; }
  static bool StaticOnly(const Collider& c) { return c.StaticOnly(); }
  static BuiltShape Build(const Collider& c, const Vec3& scale, bool dynamicBody) {
    return c.BuildShape(scale, dynamicBody);
  }
  static void PushSettings(Rigidbody& b) { b.PushSettings(); }
  // The collider behind a Bullet object (and compound child index, or -1).
  static Collider* ColliderFor(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    switch (OwnerKind(object->getUserIndex())) {
      case OwnerKind::Collider: return static_cast<Collider*>(object->getUserPointer());
      case OwnerKind::Rigidbody: {
        const auto& solids = static_cast<Rigidbody*>(object->getUserPointer())->state_->solids;
        if (childIndex >= 0 && size_t(childIndex) < solids.size()) return solids[size_t(childIndex)];
        return solids.empty() ? nullptr : solids.front();
      }
      default: return nullptr;
    }
  }
};

// ---- continuous collision (continuous_collision.cpp) ------------------------------------------
// After a step: if the body's solid shapes, swept from `before` (its centre-of-mass transform
// when the step began) to where the step left it, run into a static or kinematic solid, the
// body is put back to the first such moment, velocity kept. Returns whether it was.
bool EndStepAtFirstHit(const btCollisionWorld& world, btRigidBody& body, const btTransform& before);

}  // namespace rl
