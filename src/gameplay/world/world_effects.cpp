/*
 * Runs the behaviour of small map components from the engine's callbacks: loading, waking,
 * starting, frame updates, physics steps and collisions. Each component works on its own object or
 * on references it holds, and they share no state with one another.
 */
#include "gameplay/world/world_effects.h"

#include "core/the_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/templates.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/field_reader.h"

namespace redline {

void DistanceDisableObject::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  f.Float("distance", distance);
  objectToDisable = f.Object("objectToDisable");
}

void DistanceDisableObject::Update() {
  rl::GameObject* target = objectToDisable.get();
  rl::GameObject* cam = TheManager::handles.mainGamePlayCam.get();
  // Without a target or a camera the target keeps its last state.
  if (!target || !cam) return;
  // Measured from this component's object, not from the target. At exactly `distance` the target
  // is off.
  const bool near = glm::distance(cam->transform().position(), transform().position()) < distance;
  if (target->activeSelf() != near) target->SetActive(near);
}

void propcollision::OnCollisionEnter(const rl::Contact& other) {
  if (!other.other || other.otherTag != "prop") return;
  // The mass of 20 goes only to a body added here; a prop that already has one is left as it is.
  if (!other.other->GetComponent<rl::Rigidbody>()) other.other->AddComponent<rl::Rigidbody>()->mass = 20;
}

void bomsphere::Start() { StartSequence(DestroySoon()); }

rl::Sequence bomsphere::DestroySoon() {
  co_await rl::WaitSeconds(0.5);
  engine().Destroy(gameObject());
}

void SpeedBooster::FixedUpdate() {
  // The reference is fetched anew at each step, so a car that has gone ends the push.
  if (rl::Rigidbody* body = carRigidbody.get())
    body->AddForce(body->gameObject()->transform().forward() * kForce);
}

void ShopIconSpawner::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader(data, context, *gameObject()).String("iconNameToSpawn", iconNameToSpawn);
}

void ShopIconSpawner::Awake() {
  if (iconNameToSpawn.empty()) return;
  rl::Instantiate("Misc/" + iconNameToSpawn, gameObject(), transform().position(), rl::IdentityQuat());
}

}  // namespace redline
