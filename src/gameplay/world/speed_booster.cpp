/*
 * Pushes the referenced body along its forward axis at each physics step, if there is one.
 */
#include "gameplay/world/speed_booster.h"

#include "platform/physics/rigidbody.h"

namespace redline {

void SpeedBooster::FixedUpdate() {
  if (rl::Rigidbody* body = carRigidbody.get()) body->AddForce(body->gameObject()->transform().forward() * kForce);
}

}  // namespace redline
