// car_keeper.h — the car template's own data: camera anchors, wheel objects, the shadow and LED
// projectors, light-flare pivots and the engine sound pitch for each engine level.
#pragma once
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace redline {

class CarKeeper : public rl::Component {
 public:
  rl::Ref<rl::GameObject> hoodCameraTransform, insideCameraTransform;
  std::vector<rl::Ref<rl::GameObject>> wheelTransforms;
  rl::Ref<rl::GameObject> shadowProjector, ledProjector;
  float skidAudioPitch = 1;
  bool updateEnginePitch = false;
  std::vector<float> enginePitch;  // maximum engine sound pitch by engine upgrade level
  rl::Ref<rl::GameObject> rearLensPivot, headLensPivot;

  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

}  // namespace redline
