/*
 * Reads one angle, then starts an endless back-and-forth turn that needs no per-frame code.
 */
#include "gameplay/world/hammer_mover.h"

#include "platform/tween/tween.h"
#include "platform/engine/field_reader.h"

namespace redline {

void HammerMover::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader(data, context, *gameObject()).Float("rotateZ", rotateZ);
}

void HammerMover::Start() {
  rl::Vec3 euler = transform().localEulerAngles();
  // Only Z is replaced, as an absolute local angle: from 30 with rotateZ 90 the swing covers 60
  // degrees.
  euler.z = rotateZ;
  rl::Tween::RotateTo(gameObject(), euler, 3.f, rl::Ease::InOutQuad, rl::LoopType::PingPong);
}

}  // namespace redline
