#include "core/car_keeper.h"

#include <nlohmann/json.hpp>

#include "platform/engine/templates.h"

namespace redline {

void CarKeeper::Load(const nlohmann::json& d, rl::TemplateContext& ctx) {
  auto object = [&](const char* key, rl::Ref<rl::GameObject>& out) {
    if (auto it = d.find(key); it != d.end()) out = ctx.ObjectAt(*it, *gameObject(), key);
  };
  object("hoodCameraTransform", hoodCameraTransform);
  object("insideCameraTransform", insideCameraTransform);
  object("shadowProjector", shadowProjector);
  object("ledProjector", ledProjector);
  object("rearLensPivot", rearLensPivot);
  object("headLensPivot", headLensPivot);
  if (auto it = d.find("wheelTransforms"); it != d.end() && it->is_array())
    for (auto& w : *it) wheelTransforms.emplace_back(ctx.ObjectAt(w, *gameObject(), "wheelTransforms"));
  skidAudioPitch = d.value("skidAudioPitch", skidAudioPitch);
  updateEnginePitch = d.value("updateEnginePitch", updateEnginePitch);
  if (auto it = d.find("enginePitch"); it != d.end() && it->is_array()) {
    enginePitch.clear();
    for (auto& p : *it) {
      if (!p.is_number()) {
        ctx.Error(*gameObject(), "enginePitch", "expected numbers");
        break;
      }
      enginePitch.push_back(p.get<float>());
    }
  }
}

}  // namespace redline
