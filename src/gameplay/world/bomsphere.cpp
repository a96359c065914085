/*
 * Start launches a coroutine that waits half a second and then destroys its object.
 */
#include "gameplay/world/bomsphere.h"

#include "platform/engine/engine.h"

namespace redline {

void bomsphere::Start() { StartSequence(DestroySoon()); }

rl::Sequence bomsphere::DestroySoon() {
  co_await rl::WaitSeconds(0.5);
  engine().Destroy(gameObject());
}

}  // namespace redline
