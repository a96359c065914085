// physics_world.h — the Bullet world of one engine: stepping, gravity, ray casts, and the
// trigger and collision callbacks.
//
// There is one world per Engine, made on first use by PhysicsWorld::Of(engine) and owned by
// the engine's PhysicsStep system, so it lives exactly as long as the engine. Each physics
// step (50 Hz of game time, after every component's FixedUpdate) it:
//   1. brings Bullet up to date: new or changed colliders and bodies, settings, kinematic
//      targets, teleported transforms, moved static colliders
//   2. runs the wheel colliders (ray casts, suspension and tyre forces)
//   3. steps Bullet once by the fixed step; a Continuous body whose step ran into a static or
//      kinematic solid is put back to where it met it (continuous_collision.cpp)
//   4. writes dynamic bodies' poses back into their transforms
//   5. compares this step's contacts with the last one's and calls OnTriggerEnter,
//      OnTriggerExit and OnCollisionEnter on the components of both objects (and of the
//      object carrying the Rigidbody, when that is another one)
// A collider that leaves the world (disabled, deactivated, destroyed) ends its trigger
// contacts: the exits are reported after the next step, with Contact::other null when the
// other object no longer exists.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/physics/physics_types.h"

namespace rl {

class Engine;
class Collider;
class Rigidbody;
class WheelCollider;

class PhysicsWorld {
 public:
  // The engine's world, created (and hooked into its physics step) on first use.
  static PhysicsWorld& Of(Engine& engine);
  // The engine's world if it has one.
  static PhysicsWorld* Find(const Engine& engine);

  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Engine& engine() const { return engine_; }

  // World gravity (m/s²); default (0, -9.81, 0).
  Vec3 gravity() const;
  void SetGravity(const Vec3& metresPerSecondSquared);

  // Closest hit along `direction` (normalised here) within `maxDistance` (m).
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit = nullptr,
               uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore) const;
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, const RaycastFilter& filter,
               RaycastHit* hit) const;

  // Advances the world by `seconds`; the engine calls this at its fixed rate.
  void Step(float seconds);

  // Whether colliders without a body are checked for moves before each step. Switch it off
  // for worlds whose static colliders never move, to save the check (about 20 ns each, so
  // 10 µs a step for a city of 500); things that move are better given a kinematic body.
  bool autoSyncStaticColliders = true;

  int64_t stepCount() const { return stepCount_; }
  size_t colliderCount() const;
  size_t rigidbodyCount() const;
  size_t wheelCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class WheelCollider;
  explicit PhysicsWorld(Engine& engine);

  // Registration from the components' lifecycle.
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void ColliderChanged(Collider* c);
  void AddBody(Rigidbody* b);
  void RemoveBody(Rigidbody* b);
  void AddWheel(WheelCollider* w);
  void RemoveWheel(WheelCollider* w);
  // Makes placements current (before a step or a query).
  void Resolve() const;

  struct Impl;
  Engine& engine_;
  std::unique_ptr<Impl> impl_;
  int64_t stepCount_ = 0;
};

}  // namespace rl
