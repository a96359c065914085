// render_settings.cpp — the process's render settings, the fog curve, and reading them from JSON.
#include "platform/render/render_settings.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/render/render_json.h"

namespace rl {

RenderSettings& RenderSettings::Current() {
  static RenderSettings settings;
  return settings;
}

void RenderSettings::Reset() { Current() = RenderSettings{}; }

float RenderSettings::FogFactor(float d) const {
  if (!fog) return 1;
  switch (fogMode) {
    case FogMode::Linear: {
      const float span = std::max(1e-3f, fogEndDistance - fogStartDistance);
      return std::clamp((fogEndDistance - d) / span, 0.f, 1.f);
    }
    case FogMode::Exponential:
      return std::clamp(std::exp(-fogDensity * d), 0.f, 1.f);
    case FogMode::ExponentialSquared: {
      const float x = fogDensity * d;
      return std::clamp(std::exp(-x * x), 0.f, 1.f);
    }
  }
  return 1;
}

void RenderSettings::Load(const nlohmann::json& data, std::vector<std::string>* errors) {
  auto check = [&](bool ok, const char* field) {
    if (!ok && errors) errors->push_back(std::string("render settings: bad value for \"") + field + "\"");
  };
  check(ReadField(data, "ambientColor", ambientColor), "ambientColor");
  check(ReadField(data, "fog", fog), "fog");
  check(ReadField(data, "fogColor", fogColor), "fogColor");
  check(ReadField(data, "fogDensity", fogDensity), "fogDensity");
  check(ReadField(data, "fogStartDistance", fogStartDistance), "fogStartDistance");
  check(ReadField(data, "fogEndDistance", fogEndDistance), "fogEndDistance");
  check(ReadField(data, "skyColor", skyColor), "skyColor");
  check(ReadField(data, "horizonColor", horizonColor), "horizonColor");
  check(ReadField(data, "groundColor", groundColor), "groundColor");
  if (data.is_object())
    if (auto it = data.find("fogMode"); it != data.end()) {
      const std::string s = it->is_string() ? it->get<std::string>() : std::string();
      if (s == "linear") fogMode = FogMode::Linear;
      else if (s == "exp") fogMode = FogMode::Exponential;
      else if (s == "exp2") fogMode = FogMode::ExponentialSquared;
      else check(false, "fogMode");
    }
}

}  // namespace rl
