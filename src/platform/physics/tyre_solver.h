// tyre_solver.h — the tyre forces of all grounded wheels of one body, found together.
//
// For each contact it finds the forward and sideways forces that would leave no slip at the
// end of this step, counting the forces already on the body, gravity, the body's turning
// and the wheel's spin. The contacts of a body push on each other through the body, so the
// forces are found in sweeps over the wheels (projected Gauss–Seidel), each wheel taking
// what its tyre can carry of the slip the others leave it: all of it while the tread barely
// slides (static grip up to the friction peak), less as the remaining slip moves along the
// friction curves, taken as one combined slip so a locked or spinning wheel loses side
// grip. Slips are reported as they end the step.
// Internal to the physics layer.
#pragma once
#include <span>

#include "platform/engine/math.h"
#include "platform/physics/wheel_friction_curve.h"

class btRigidBody;

namespace rl {

struct TyreContact {
  // In
  Vec3 point{0};           // contact, world (m)
  Vec3 forward{0, 0, 1};   // rolling direction along the ground
  Vec3 side{1, 0, 0};      // right, along the ground
  Vec3 groundVelocity{0};  // of the ground at the contact (m/s)
  float load = 0;          // N
  float radius = 0.35f;    // m
  float inertia = 1;       // kg·m²
  float omegaTarget = 0;   // rad/s the wheel would turn at without the road (motor, damping, brake)
  bool locked = false;     // the brake stops the wheel this step; it stays held unless the road
  float holdTorque = 0;    // needs more than this (N·m) to turn it, in which case the solve frees it
  const WheelFrictionCurve* forwardCurve = nullptr;
  const WheelFrictionCurve* sideCurve = nullptr;
  // Out
  float fx = 0, fy = 0;  // N along forward and side
  float kappa = 0;       // slip ratio
  float alpha = 0;       // slip angle (rad)
};

// `body` already carries this step's other forces (suspension included).
void SolveTyres(const btRigidBody& body, std::span<TyreContact> contacts, float dt);

}  // namespace rl
