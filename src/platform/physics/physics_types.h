// physics_types.h — small value types shared by the physics layer: ray hits, layer masks,
// rigid-body constraint bits, force modes.
//
// Units everywhere in physics/: metres, seconds, kilograms, newtons, radians for angular
// velocity, degrees for angles that designers type (steer angle, camber, field of view).
#pragma once
#include <cstdint>

#include "platform/engine/math.h"

namespace rl {

class Collider;
class Rigidbody;
class GameObject;

// Bit i selects objects on layer i (layers 0..31).
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }

// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

// The closest hit of a ray cast.
struct RaycastHit {
  Vec3 point{0};         // world position of the hit (m)
  Vec3 normal{0, 1, 0};  // world surface normal at the hit
  float distance = 0;    // from the ray origin (m)
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
  GameObject* gameObject() const;  // the collider's object
};

// What a ray cast looks at.
struct RaycastFilter {
  uint32_t layerMask = kAllLayers;
  QueryTriggers triggers = QueryTriggers::Ignore;
  const Rigidbody* ignoreBody = nullptr;  // e.g. a car's own body for its wheel rays
};

// Rigidbody::constraints bits. Position and rotation freezes act along world axes.
enum RigidbodyConstraints : int {
  kConstraintsNone = 0,
  kFreezePositionX = 2,
  kFreezePositionY = 4,
  kFreezePositionZ = 8,
  kFreezeRotationX = 16,
  kFreezeRotationY = 32,
  kFreezeRotationZ = 64,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

// How a Rigidbody meets what it runs into.
enum class CollisionDetectionMode {
  Discrete,    // contacts where the step ends; a fast body can pass through a thin wall
  Continuous,  // fast steps are swept against static and kinematic solids and end where they hit
};

// How AddForce and friends read their argument.
enum class ForceMode {
  Force,           // newtons, spread over the next step
  Acceleration,    // m/s², spread over the next step, mass ignored
  Impulse,         // newton-seconds, at once
  VelocityChange,  // m/s, at once, mass ignored
};

}  // namespace rl
