// physics_components.cpp — component registration for templates.
#include "platform/physics/physics_components.h"

#include "platform/engine/templates.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/car_camera_rig.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/plane_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"

namespace rl {

// Ties each name used in templates to the C++ type that stands for it. The strings are part of the
// template format: changing one here breaks every template that uses the old name. A new physics
// component needs its header included above and its own line here before templates can name it.
void RegisterPhysicsComponents() {
  ComponentRegistry& r = ComponentRegistry::Get();
  r.Register<Rigidbody>("Rigidbody");
  r.Register<BoxCollider>("BoxCollider");
  r.Register<SphereCollider>("SphereCollider");
  r.Register<CapsuleCollider>("CapsuleCollider");
  r.Register<MeshCollider>("MeshCollider");
  r.Register<PlaneCollider>("PlaneCollider");
  r.Register<WheelCollider>("WheelCollider");
  r.Register<VehicleController>("VehicleController");
  r.Register<CarCameraRig>("CarCameraRig");
}

}  // namespace rl
