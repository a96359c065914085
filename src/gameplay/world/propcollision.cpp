/*
 * Gives a prop a rigid body on first contact; one that already has a body keeps its mass.
 */
#include "gameplay/world/propcollision.h"

#include "platform/physics/rigidbody.h"

namespace redline {

void propcollision::OnCollisionEnter(const rl::Contact& other) {
  if (!other.other || other.otherTag != "prop") return;
  if (!other.other->GetComponent<rl::Rigidbody>()) other.other->AddComponent<rl::Rigidbody>()->mass = 20;
}

}  // namespace redline
