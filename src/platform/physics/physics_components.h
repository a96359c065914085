// physics_components.h — registers the physics components with the template loader.
#pragma once

namespace rl {

// Makes "Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider",
// "PlaneCollider", "WheelCollider", "VehicleController" and "CarCameraRig" usable in
// templates. Safe to call more than once; call it before loading templates.
void RegisterPhysicsComponents();

}  // namespace rl
