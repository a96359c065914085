// contact_tracker.h — turns Bullet's contact manifolds into enter/exit callbacks.
//
// After each step the tracker lists the collider pairs that touch, compares them with the
// previous step's list and queues OnTriggerEnter/OnTriggerExit (a pair with a trigger in it)
// or OnCollisionEnter (two solid colliders) for both sides; Dispatch() then calls them on
// every active, enabled component of each side's object and of its body's object.
// Internal to the physics layer.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

class btCollisionDispatcher;
class btCollisionObject;

namespace rl {

class Collider;

class ContactTracker {
 public:
  // Maps a collision object and a compound child index (or -1) to its collider.
  using Resolver = Collider* (*)(const btCollisionObject* object, int childIndex);
  explicit ContactTracker(Resolver resolver) : resolver_(resolver) {}

  // Reads this step's touching pairs and queues the callbacks for what changed.
  void Collect(btCollisionDispatcher& dispatcher);
  // Ends every pair with `c` (trigger pairs queue their exits).
  void Forget(const Collider* c);
  // Calls every queued callback; callbacks queued meanwhile wait for the next call.
  void Dispatch();

  size_t pairCount() const { return current_.size(); }

 private:
  enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
  struct Pair {
    Collider* a;
    Collider* b;
    bool trigger;
    // The same colliders by reference: a pair can outlive a collider that left without
    // Forget() (freed while unregistered); its callbacks are then dropped, never read.
    Ref<Collider> aRef{}, bRef{};
    Vec3 point{0};       // deepest touching point this step (world)
    Vec3 normalOnB{0};   // from b into a
    float depth = 1e9f;  // its distance (negative: penetrating)
  };
  struct Event {
    Kind kind;
    Ref<GameObject> self;      // the side being told
    Ref<GameObject> selfBody;  // the object with that side's Rigidbody, when another one
    Ref<GameObject> other;
    std::string otherTag;
    Vec3 point{0};
    Vec3 normal{0};  // into self
  };
  struct KeyHash {
    size_t operator()(const std::pair<uint64_t, uint64_t>& k) const {
      return std::hash<uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
    }
  };
  using Key = std::pair<uint64_t, uint64_t>;
  using PairMap = std::unordered_map<Key, Pair, KeyHash>;

  void Queue(Kind kind, const Pair& p);
  void QueueSide(Kind kind, Collider* self, Collider* other, const Vec3& point, const Vec3& normalIntoSelf);

  Resolver resolver_;
  PairMap current_;
  PairMap next_;
  std::vector<Event> queued_;
};

}  // namespace rl
