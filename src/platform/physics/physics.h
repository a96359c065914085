// physics.h — the physics layer in one include, and what is where.
//
//   physics_types.h       RaycastHit, RaycastFilter, layer masks, constraint bits, ForceMode
//   physics_world.h       PhysicsWorld: one per engine; gravity, ray casts, the step, callbacks
//   rigidbody.h           Rigidbody: mass, drag, constraints, forces, kinematic moves
//   collider.h            Collider base: trigger flag, centre, friction
//   box_collider.h, sphere_collider.h, capsule_collider.h, mesh_collider.h, plane_collider.h
//   wheel_friction_curve.h  WheelFrictionCurve: tyre grip against slip
//   wheel_collider.h      WheelCollider: ray-cast suspension and tyre on a body
//   vehicle_controller.h  VehicleController: engine, gearbox, brakes, aids, nitro on four wheels
//   car_camera_rig.h      CarCameraRig: chase camera
//   physics_components.h  RegisterPhysicsComponents() for templates
// Internal to the layer (not for game code): physics_internal.h (Bullet bridge and component
// state), contact_tracker.h (enter/exit bookkeeping), tyre_solver.h (joint tyre forces).
// Template fields are read with the engine's field reader (platform/engine/field_reader.h).
//
// Nothing here knows any game class. Units: metres, seconds, kilograms, newtons; angular
// velocity in rad/s; designer-facing angles (steer, camber, field of view) in degrees;
// vehicle speeds in km/h.
#pragma once
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/car_camera_rig.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_components.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/plane_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"
#include "platform/physics/wheel_friction_curve.h"
