/*
 * Switches another object on or off by the gameplay camera's distance from this component's own
 * object, not from the target. Update compares the two states first, so SetActive runs only when
 * the camera crosses the radius.
 */
#include "gameplay/world/distance_disable_object.h"

#include "core/the_manager.h"
#include "platform/engine/templates.h"
#include "platform/engine/field_reader.h"

namespace redline {

void DistanceDisableObject::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  f.Float("distance", distance);
  objectToDisable = f.Object("objectToDisable");
}

void DistanceDisableObject::Update() {
  rl::GameObject* target = objectToDisable.get();
  rl::GameObject* cam = TheManager::handles.mainGamePlayCam.get();
  // With either reference gone, the target keeps its last state.
  if (!target || !cam) return;
  const bool near = glm::distance(cam->transform().position(), transform().position()) < distance;
  if (target->activeSelf() != near) target->SetActive(near);
}

}  // namespace redline
