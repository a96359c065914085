#include "gameplay/world/speed_booster.h"

#include "platform/physics/rigidbody.h"

namespace redline {

void SpeedBooster::FixedUpdate() {
  if (rl::Rigidbody* body = carRigidbody.get()) body->AddRelativeForce({0, 0, kPush});
}

}  // namespace redline
