/*
 * Fills an event's settings from template data in one pass; the component adds no behaviour, so
 * other code reads the public fields directly.
 */
#include "gameplay/world/event_properties.h"

#include "platform/engine/field_reader.h"

namespace redline {

void EventProperties::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  f.String("eventType", eventType);
  f.String("eventNo", eventNo);
  f.String("eventName", eventName);
  f.Int("cashReward", cashReward);
  f.Int("cupReward", cupReward);
  f.Float("time", time);
  f.Int("requiredPointsToComplete", requiredPointsToComplete);
  f.Bool("freeMode", freeMode);
  f.Bool("driftCheckpointMode", driftCheckpointMode);
  // The two cursors are looked up only where the template names them; a marker without them keeps
  // the default reference.
  if (f.Has("cursorForMap")) cursorForMap = f.Object("cursorForMap");
  if (f.Has("cursorForMiniMap")) cursorForMiniMap = f.Object("cursorForMiniMap");
  f.Int("lap", lap);
  f.Int("requiredMeter", requiredMeter);
  f.Int("loseCash", loseCash);
}

}  // namespace redline
