/*
 * Starts one endless ping-pong move from the object's starting local position, with distance and
 * time read from the template.
 */
#include "gameplay/world/platform_mover.h"

#include "platform/tween/tween.h"
#include "platform/engine/field_reader.h"

namespace redline {

void PlatformMover::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  f.Vec3("moveDistance", moveDistance);
  f.Float("movingTime", movingTime);
}

void PlatformMover::Start() {
  const rl::Vec3 target = transform().localPosition() + moveDistance;
  // A movingTime of 2 gives 3 s each way.
  rl::Tween::MoveTo(gameObject(), target, movingTime * 1.5f, rl::Ease::InOutCubic, rl::LoopType::PingPong);
}

}  // namespace redline
