// nav_arrow.cpp — following the car and pointing at the target.
#include "gameplay/map/nav_arrow.h"

#include <cmath>

#include "platform/engine/field_reader.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"

namespace redline {

// Ends the route by one path for an arrival and a lost object, and otherwise keeps the arrow over
// the car. Arrived compares squared ground distances, limit included: offsets of 15 and 20 give
// 625, which counts at radius 25.
bool NavArrow::Arrived() const {
  const rl::GameObject* t = target.get();
  const rl::GameObject* car = carTransform.get();
  if (!t || !car) return false;
  const rl::Vec3 d = t->transform().position() - car->transform().position();
  return d.x * d.x + d.z * d.z <= arrivalRadius * arrivalRadius;
}

void NavArrow::LateUpdate() {
  rl::GameObject* t = target.get();
  rl::GameObject* car = carTransform.get();
  if (!t || !car || Arrived()) {
    // Arrived, or the target went (a completed event's marker): the route is over.
    if (onArrived) {
      // Emptied before the call, so the callback cannot run twice and may set onArrived itself.
      auto done = std::move(onArrived);
      onArrived = nullptr;
      done();
    }
    engine().Destroy(gameObject());
    return;
  }
  const rl::Vec3 at = car->transform().position() + above;
  transform().SetPosition(at);
  const rl::Vec3 to = t->transform().position() - at;
  // Straight above the target there is no direction to take, so the last rotation stays.
  if (to.x * to.x + to.z * to.z > 1e-6f)
    transform().SetRotation(rl::QuatFromEuler({0, glm::degrees(std::atan2(to.x, to.z)), 0}));
}

void NavArrow::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  f.Vec3("above", above);
  f.Float("arrivalRadius", arrivalRadius);
}

}  // namespace redline
