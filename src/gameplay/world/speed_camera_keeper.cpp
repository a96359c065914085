/*
 * Stores the speed a camera requires, read from template data, for other code to compare against.
 */
#include "gameplay/world/speed_camera_keeper.h"

#include <nlohmann/json.hpp>
#include "platform/engine/templates.h"
#include "platform/engine/field_reader.h"

namespace redline {

void SpeedCameraKeeper::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader(data, context, *gameObject()).Float("requiredSpeed", requiredSpeed);
}

}  // namespace redline
