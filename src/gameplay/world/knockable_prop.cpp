// knockable_prop.cpp — a street prop knocked over by the car (see knockable_prop.h).
#include "gameplay/world/knockable_prop.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/field_reader.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/mesh_renderer.h"

namespace redline {

void KnockableProp::OnCollisionEnter(const rl::Contact& other) {
  if (knocked_ || !other.other) return;
  rl::VehicleController* vc = nullptr;
  for (rl::GameObject* o = other.other; o && !vc; o = o->parent()) vc = o->GetComponent<rl::VehicleController>();
  rl::Rigidbody* car = vc ? vc->rigidbody() : nullptr;
  if (!car) return;
  const rl::Vec3 before = vc->velocityBeforeHit();
  if (glm::length(before) * 3.6f < knockSpeed) return;
  Knock(before);
  // The solver stopped the car against a fixed post; it barely slows for a falling one.
  car->SetVelocity(before * speedKept);
}

void KnockableProp::Knock(const rl::Vec3& carVelocity) {
  if (knocked_) return;
  knocked_ = true;
  // The standing prop is a fixed collider; the falling one is a new object with a body from
  // the start (a fixed collider is not turned into a moving one in place), at the same pose,
  // drawn and shaped the same. The standing one goes.
  rl::GameObject* standing = gameObject();
  rl::Scene* scene = standing->scene();
  if (!scene) return;
  rl::GameObject* fallen = scene->CreateObject(standing->name(), standing->parent());
  fallen->SetTag(standing->tag());
  fallen->transform().SetPosition(standing->transform().position());
  fallen->transform().SetRotation(standing->transform().rotation());
  fallen->transform().SetLocalScale(standing->transform().localScale());
  if (const auto* look = standing->GetComponent<rl::MeshRenderer>()) {
    auto* r = fallen->AddComponent<rl::MeshRenderer>();
    r->mesh = look->mesh;
    r->materials = look->materials;
    r->castShadows = look->castShadows;
    r->receiveShadows = look->receiveShadows;
  }
  if (const auto* shape = standing->GetComponent<rl::BoxCollider>()) {
    auto* box = fallen->AddComponent<rl::BoxCollider>();
    box->SetSize(shape->size());
    box->SetCenter(shape->center());
  }
  auto* prop = fallen->AddComponent<KnockableProp>();
  prop->knockSpeed = knockSpeed;
  prop->speedKept = speedKept;
  prop->mass = mass;
  prop->centerOfMass = centerOfMass;
  prop->knocked_ = true;
  auto* rb = fallen->AddComponent<rl::Rigidbody>();
  rb->mass = mass;
  rb->centerOfMass = centerOfMass;
  standing->SetActive(false);
  engine().Destroy(standing);

  rl::Vec3 flat(carVelocity.x, 0, carVelocity.z);
  const float speed = glm::length(flat);
  if (speed < 1e-3f) return;
  const rl::Vec3 dir = flat / speed;
  // Thrown a little faster than the car, off the ground, toppling over away from it.
  rb->SetVelocity(dir * speed * 1.05f + rl::Vec3(0, 1.5f, 0));
  rb->SetAngularVelocity(glm::cross(rl::Vec3(0, 1, 0), dir) * std::min(6.f, 1.f + speed * 0.25f));
}

void KnockableProp::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  f.Float("knockSpeed", knockSpeed, 0.f, 1000.f);
  f.Float("speedKept", speedKept, 0.f, 1.f);
  f.Float("mass", mass, 0.1f, 100000.f);
  f.Vec3("centerOfMass", centerOfMass);
}

}  // namespace redline
