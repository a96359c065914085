// contact_tracker.cpp — pair bookkeeping and callback dispatch for the physics world.
#include "platform/physics/contact_tracker.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace rl {
namespace {
// Manifold points closer than this count as touching (m); Bullet keeps points up to its
// contact-breaking threshold (2 cm) apart.
constexpr float kTouchDistance = 0.01f;
}  // namespace

// Fills next_ with the pairs touching now, compares it with current_ in both directions, then
// swaps the two. Both comparisons must run before the swap, while current_ still holds the
// previous step.
void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
  next_.clear();
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      // The distance is negative when the shapes overlap, so a point at -0.002 counts and one at
      // 0.015 is skipped.
      if (pt.getDistance() > kTouchDistance) continue;
      Collider* a = resolver_(m->getBody0(), pt.m_index0);
      Collider* b = resolver_(m->getBody1(), pt.m_index1);
      if (!a || !b || a == b) continue;
      // Bullet's normal points from body 1 into body 0; keep it from b into a.
      const btVector3 mid = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
      Vec3 normalOnB(pt.m_normalWorldOnB.x(), pt.m_normalWorldOnB.y(), pt.m_normalWorldOnB.z());
      // The lower id goes first, so a pair has one key whichever way round Bullet reports it: ids
      // 7 and 3 give {3, 7}. The normal flips with the swap to keep pointing from b into a.
      if (a->instanceId() > b->instanceId()) {
        std::swap(a, b);
        normalOnB = -normalOnB;
      }
      // A pair can have several points; emplace keeps an existing entry, and a new one starts at
      // depth 1e9, so its first point is taken below.
      auto [it, added] =
          next_.emplace(Key{a->instanceId(), b->instanceId()},
                        Pair{a, b, a->isTrigger() || b->isTrigger(), Ref<Collider>(a), Ref<Collider>(b)});
      if (pt.getDistance() < it->second.depth) {
        it->second.depth = pt.getDistance();
        it->second.point = Vec3(mid.x(), mid.y(), mid.z());
        it->second.normalOnB = normalOnB;
      }
      (void)added;
    }
  }
  for (auto& [key, pair] : next_)
    if (!current_.count(key)) Queue(pair.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, pair);
  // Solid pairs end without a callback.
  for (auto& [key, pair] : current_)
    if (pair.trigger && !next_.count(key)) Queue(Kind::TriggerExit, pair);
  current_.swap(next_);
}

void ContactTracker::Forget(const Collider* c) {
  for (auto it = current_.begin(); it != current_.end();) {
    if (it->second.a == c || it->second.b == c) {
      // Queued before the erase, which destroys the pair being read.
      if (it->second.trigger) Queue(Kind::TriggerExit, it->second);
      it = current_.erase(it);
    } else {
      ++it;
    }
  }
}

void ContactTracker::Queue(Kind kind, const Pair& p) {
  if (!p.aRef || !p.bRef) return;  // one of them is gone: nobody left to tell
  const bool solid = kind == Kind::CollisionEnter;
  QueueSide(kind, p.a, p.b, solid ? p.point : Vec3(0), solid ? p.normalOnB : Vec3(0));
  QueueSide(kind, p.b, p.a, solid ? p.point : Vec3(0), solid ? -p.normalOnB : Vec3(0));
}

void ContactTracker::QueueSide(Kind kind, Collider* self, Collider* other, const Vec3& point,
                               const Vec3& normalIntoSelf) {
  // The tag is copied now, so it can still be reported if the other object is gone by Dispatch().
  Event e{kind, self->gameObject(), nullptr, other->gameObject(), other->gameObject()->tag(), point, normalIntoSelf};
  // A body on the collider's own object is left out, or its components would be called twice.
  if (Rigidbody* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject())
    e.selfBody = rb->gameObject();
  queued_.push_back(std::move(e));
}

void ContactTracker::Dispatch() {
  if (queued_.empty()) return;
  std::vector<Event> events;
  // Taking the list first lets callbacks queue new events without growing the vector being looped
  // over.
  events.swap(queued_);
  for (const Event& e : events) {
    const Contact contact{e.other.get(), e.otherTag, e.point, e.normal};
    for (GameObject* target : {e.self.get(), e.selfBody.get()}) {
      if (!target) continue;
      // By index: a callback may add components to this object.
      for (size_t i = 0; i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        // Checked right before each call, so a component switched off by an earlier callback is
        // skipped.
        if (!c->isActiveAndEnabled()) continue;
        switch (e.kind) {
          case Kind::TriggerEnter: c->OnTriggerEnter(contact); break;
          case Kind::TriggerExit: c->OnTriggerExit(contact); break;
          case Kind::CollisionEnter: c->OnCollisionEnter(contact); break;
        }
      }
    }
  }
}

}  // namespace rl
