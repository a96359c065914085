/*
 * Fills a car's CarKeeper from its template data, resolving object names through the field reader;
 * the car build later reads these fields and replaces the lens pivots and, with LEDs installed,
 * the LED projector.
 */
#include "core/car_keeper.h"

#include "platform/engine/field_reader.h"

namespace redline {

void CarKeeper::Load(const nlohmann::json& d, rl::TemplateContext& ctx) {
  rl::FieldReader r(d, ctx, *gameObject());
  hoodCameraTransform = r.Object("hoodCameraTransform");
  insideCameraTransform = r.Object("insideCameraTransform");
  shadowProjector = r.Object("shadowProjector");
  ledProjector = r.Object("ledProjector");
  rearLensPivot = r.Object("rearLensPivot");
  headLensPivot = r.Object("headLensPivot");
  std::vector<rl::GameObject*> wheels;
  // The wheel list is replaced just when the read succeeds.
  if (r.Objects("wheelTransforms", wheels)) wheelTransforms.assign(wheels.begin(), wheels.end());
  r.Float("skidAudioPitch", skidAudioPitch);
  r.Bool("updateEnginePitch", updateEnginePitch);
  r.List("enginePitch", enginePitch);
}

}  // namespace redline
