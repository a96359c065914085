// render_settings.cpp — the process's render settings, the fog curve, and reading them from JSON.
#include "platform/render/render_settings.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/field_reader.h"

namespace rl {

// Holds one settings object for the whole process, built on first use. Callers get it by reference
// and change it in place, and a reset assigns the defaults over that same object, so references
// already held stay valid.
RenderSettings& RenderSettings::Current() {
  static RenderSettings settings;
  return settings;
}

void RenderSettings::Reset() { Current() = RenderSettings{}; }

float RenderSettings::FogFactor(float d) const {
  if (!fog) return 1;
  switch (fogMode) {
    case FogMode::Linear: {
      // The floor keeps the division finite when end and start coincide. With start 0 and end 300,
      // a surface at 150 m keeps (300 - 150) / 300 = 0.5 of its colour.
      const float span = std::max(1e-3f, fogEndDistance - fogStartDistance);
      return std::clamp((fogEndDistance - d) / span, 0.f, 1.f);
    }
    case FogMode::Exponential: return std::clamp(std::exp(-fogDensity * d), 0.f, 1.f);
    case FogMode::ExponentialSquared: {
      // Squaring leaves near surfaces clearer: density 0.01 at 50 m keeps exp(-0.25), about 0.78,
      // against 0.61 in the plain mode.
      const float x = fogDensity * d;
      return std::clamp(std::exp(-x * x), 0.f, 1.f);
    }
  }
  return 1;
}

void RenderSettings::Load(FieldReader& r) {
  r.Color("ambientColor", ambientColor);
  r.Bool("fog", fog);
  r.Color("fogColor", fogColor);
  r.Float("fogDensity", fogDensity);
  r.Float("fogStartDistance", fogStartDistance);
  r.Float("fogEndDistance", fogEndDistance);
  r.Color("skyColor", skyColor);
  r.Color("horizonColor", horizonColor);
  r.Color("groundColor", groundColor);
  r.Choice("fogMode", fogMode,
           {{"linear", FogMode::Linear}, {"exp", FogMode::Exponential}, {"exp2", FogMode::ExponentialSquared}});
}

void RenderSettings::Load(const nlohmann::json& data, std::vector<std::string>* errors) {
  ContentErrors found("render settings");
  FieldReader r(data, found, "RenderSettings", "render settings");
  Load(r);
  // Appends, so messages already in the caller's list stay.
  if (errors) errors->insert(errors->end(), found.errors().begin(), found.errors().end());
}

}  // namespace rl
