/*
 * Drives the shared Sky clock from a scene object and copies its results into the object's light
 * and the current render settings. Load fills the fields, Start hands the non-negative ones to the
 * clock, and each Update advances it before Apply reads it. The clock belongs to the process, so
 * an hour set here outlasts this component.
 */
#include "platform/sky/time_of_day.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/sky/sky.h"

namespace rl {

namespace {
constexpr float kMoonIntensity = 0.18f;
}

void TimeOfDay::Start() {
  Sky& sky = Sky::Get();
  if (startHour >= 0) sky.SetHour(startHour);
  if (hoursPerSecond >= 0) sky.hoursPerSecond = hoursPerSecond;
  Apply();
}

void TimeOfDay::Update() {
  Sky::Get().Advance(engine().time().deltaTime);
  Apply();
}

// Without a Light on the object, the scene colours are still set.
void TimeOfDay::Apply() {
  const Sky& sky = Sky::Get();
  const float day = sky.sunIntensity();
  if (Light* light = gameObject()->GetComponent<Light>()) {
    // By day the light comes from the sun; by night from a moon high in the south.
    Vec3 dir = day > 0 ? sky.sunDirection() : glm::normalize(Vec3(0.25f, -1.f, 0.45f));
    // At 6.1 hours dir.y is about -0.025, so it is lowered to -0.08 before normalizing.
    if (dir.y > -0.08f) dir = glm::normalize(Vec3(dir.x, -0.08f, dir.z));  // never from below
    // A look rotation needs an up vector that is not parallel to dir.
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    transform().SetRotation(glm::quatLookAtLH(dir, up));
    light->color = sky.sunColor();
    // The moon's strength is also the daytime floor: day 0.1 with dayIntensity 1 gives 0.18.
    light->intensity = std::max(day * dayIntensity, kMoonIntensity);
  }
  RenderSettings& look = RenderSettings::Current();
  look.skyColor = sky.skyColor();
  look.horizonColor = sky.horizonColor();
  look.ambientColor = Color::Lerp(nightAmbient, dayAmbient, day);
  look.fogColor = look.horizonColor;
}

void TimeOfDay::Load(const nlohmann::json& data, TemplateContext& ctx) {
  FieldReader r(data, ctx, *gameObject());
  // SetHour would wrap 25 to 1, so the bad value is reported here and the clock's hour kept.
  if (r.Float("startHour", startHour) && startHour >= 24) {
    r.Error("startHour", "expected an hour below 24 (below 0 keeps the clock's hour)");
    startHour = -1;
  }
  // A map's clock says how fast it runs (below 0: as it already does).
  r.Float("hoursPerSecond", hoursPerSecond, Need::Required);
  if (r.Float("dayIntensity", dayIntensity) && dayIntensity < 0) {
    r.Error("dayIntensity", "expected a number of 0 or more");
    dayIntensity = 0;
  }
  r.Color("dayAmbient", dayAmbient);
  r.Color("nightAmbient", nightAmbient);
}

}  // namespace rl
