// ui_fields.h — the UI's own kinds of template field, read with the content field reader
// (platform/engine/field_reader.h) and its error policy.
//   curves   "curve": [[time, value], [time, value, inTangent, outTangent], ...]
//   actions  "onClick": [{"target": "path/in/template", "operation": "Name"}, ...]; an action
//            without a target calls the operation on the scene's controllers
#pragma once
#include <vector>

#include "platform/engine/field_reader.h"
#include "platform/tween/curve.h"
#include "platform/ui/ui_action.h"

namespace rl {

bool ReadCurve(FieldReader& r, const char* key, Curve& out, Need need = Need::Optional);
// Entries whose target is not in the template are reported and left out; the others are kept.
bool ReadActions(FieldReader& r, const char* key, std::vector<UiAction>& out, Need need = Need::Optional);

}  // namespace rl
