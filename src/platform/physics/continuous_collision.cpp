// continuous_collision.cpp — keeps fast bodies from passing through thin walls.
//
// A discrete step only looks for contacts where the body ends up. A car at 150 km/h moves
// 0.83 m in one 50 Hz step, more than a 0.5 m wall is thick: it can start a step in front of
// the wall and end it with its nose beyond, and the contact found then pushes it sideways or
// up over the wall rather than back. Bullet's own continuous collision sweeps one sphere at the
// centre of mass, which for a long body reaches the wall only once the nose is far through.
//
// So after the step, each Continuous body that moved far enough has every solid shape of its
// compound swept from where the step began to where it ended, against static and kinematic
// solids. Where a shape meets one, the whole body is put back to the first such moment (the
// velocity is kept, as Bullet's own clamping does), and the next step's contact stops it.
//
// The swept shapes are the real ones made kInset smaller on every side, so a body resting
// against a wall or scraping along it does not count as hitting it; motion along or away from
// a surface is never a hit.
//
// Sections: inset shapes · the sweep · clamping a step
#include <algorithm>
#include <memory>

#include <BulletCollision/CollisionShapes/btUniformScalingShape.h>
#include <LinearMath/btTransformUtil.h>

#include "platform/physics/physics_internal.h"

namespace rl {

namespace {

// How far the swept shapes sit inside the real ones (m); at most half of any dimension.
constexpr btScalar kInset = 0.1f;
// How deep the real shape is left in what it ran into (m): enough for the next step's contact.
constexpr btScalar kTouchDepth = 0.02f;

btScalar Inset(btScalar half) { return std::min(kInset, half * btScalar(0.5)); }

// ---- inset shapes ----------------------------------------------------------------------------
// A convex shape that stands for `shape` in the sweep, or null for shapes that are not swept
// (concave ones, which moving bodies never have).
struct SweptShape {
  std::unique_ptr<btConvexShape> shape;
};

SweptShape InsetShape(btCollisionShape& shape) {
  SweptShape out;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<btBoxShape&>(shape).getHalfExtentsWithMargin();
      const btVector3 inset(half.x() - Inset(half.x()), half.y() - Inset(half.y()), half.z() - Inset(half.z()));
      auto box = std::make_unique<btBoxShape>(inset);
      // The margin is part of the half extents; keep it inside the smallest one.
      box->setMargin(std::min(box->getMargin(), inset.minAxis() * btScalar(0.5)));
      out.shape = std::move(box);
      break;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<btSphereShape&>(shape).getRadius();
      out.shape = std::make_unique<btSphereShape>(r - Inset(r));
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto& capsule = static_cast<btCapsuleShape&>(shape);
      const btScalar r = capsule.getRadius() - Inset(capsule.getRadius());
      const btScalar height = capsule.getHalfHeight() * 2;
      switch (capsule.getUpAxis()) {
        case 0: out.shape = std::make_unique<btCapsuleShapeX>(r, height); break;
        case 2: out.shape = std::make_unique<btCapsuleShapeZ>(r, height); break;
        default: out.shape = std::make_unique<btCapsuleShape>(r, height); break;
      }
      break;
    }
    default:
      if (shape.isConvex()) {
        // Hulls and the like: scaled down about their own origin.
        btVector3 centre;
        btScalar radius = 0;
        shape.getBoundingSphere(centre, radius);
        const btScalar factor = radius > 0 ? std::max(btScalar(0.5), 1 - kInset / radius) : 1;
        out.shape = std::make_unique<btUniformScalingShape>(static_cast<btConvexShape*>(&shape), factor);
      }
      break;
  }
  return out;
}

// ---- the sweep -------------------------------------------------------------------------------
// The first static or kinematic solid a swept shape runs into, ignoring surfaces it moves
// along or away from.
struct FirstHit : btCollisionWorld::ClosestConvexResultCallback {
  FirstHit(const btCollisionObject* self, const btVector3& comBefore, const btVector3& linear, const btVector3& angular)
      : ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)),
        self(self),
        comBefore(comBefore),
        linear(linear),
        angular(angular) {
    m_collisionFilterGroup = group::kDynamicSolid;
    m_collisionFilterMask = group::kStaticSolid | group::kKinematicSolid;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != self && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 normal = normalInWorldSpace
                                 ? r.m_hitNormalLocal
                                 : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // How the body's point at the hit moves over the step (m): sliding along the surface or
    // leaving it is no hit.
    const btVector3 com = comBefore + linear * r.m_hitFraction;
    const btVector3 pointMotion = linear + angular.cross(r.m_hitPointLocal - com);
    if (normal.dot(pointMotion) >= 0) return m_closestHitFraction;
    if (r.m_hitFraction < m_closestHitFraction) this->pointMotion = pointMotion;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const btCollisionObject* self;
  btVector3 comBefore, linear, angular;
  btVector3 pointMotion{0, 0, 0};  // of the closest hit so far (m over the step)
};

}  // namespace

// ---- clamping a step -----------------------------------------------------------------------------

bool EndStepAtFirstHit(const btCollisionWorld& world, btRigidBody& body, const btTransform& before) {
  const btTransform after = body.getWorldTransform();
  auto* compound = dynamic_cast<btCompoundShape*>(body.getCollisionShape());
  if (!compound || compound->getNumChildShapes() == 0) return false;

  // The step's motion: translation (m) and rotation (rad, as an axis times the angle).
  btVector3 linear, angular;
  btTransformUtil::calculateVelocity(before, after, 1, linear, angular);
  btVector3 centre;
  btScalar radius = 0;
  compound->getBoundingSphere(centre, radius);
  const btScalar reach = linear.length() + angular.length() * (centre.length() + radius);
  // Slower than this, no swept shape can get past a surface the real one has not touched.
  if (reach <= kInset) return false;

  // The earliest hit over all shapes, and how far it had to go back to leave the real shape
  // just touching.
  btScalar first = 1;
  for (int i = 0; i < compound->getNumChildShapes(); ++i) {
    SweptShape swept = InsetShape(*compound->getChildShape(i));
    if (!swept.shape) continue;
    const btTransform& local = compound->getChildTransform(i);
    FirstHit hit(&body, before.getOrigin(), linear, angular);
    world.convexSweepTest(swept.shape.get(), before * local, after * local, hit);
    if (!hit.hasHit() || hit.m_closestHitFraction >= first) continue;
    // When the swept shape meets the surface the real one is kInset into it; go back (as a
    // share of the step) until it is only kTouchDepth in, so the next step finds the contact
    // and stops the body as any contact would.
    const btScalar approach = -hit.m_hitNormalWorld.dot(hit.pointMotion);
    const btScalar back = approach > 0 ? (kInset - kTouchDepth) / approach : 0;
    first = std::max(btScalar(0), hit.m_closestHitFraction - back);
  }
  if (first >= 1) return false;

  btTransform at;
  at.setOrigin(before.getOrigin().lerp(after.getOrigin(), first));
  at.setRotation(before.getRotation().slerp(after.getRotation(), first));
  body.setWorldTransform(at);
  body.setInterpolationWorldTransform(at);
  return true;
}

}  // namespace rl
