// tuning_stance_setter.h — the stance panel's live link to the car: every frame while the panel
// is shown, the camber and height sliders drive the current car's suspension.
//   camber = camber slider x camberMultiplier (0..15 degrees)
//   height = height slider / 5 + 0.02        (0.02..0.22 m of travel)
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace rl {
class Slider;
}

namespace redline {

class TuningStanceSetter : public rl::Component {
 public:
  rl::Ref<rl::Slider> heightSlider, camberSlider;
  float camberValue = 0, heightValue = 0;
  float camberMultiplier = 15;

  static float CamberFor(float slider, float multiplier) { return slider * multiplier; }
  static float HeightFor(float slider) { return slider / 5 + 0.02f; }

  // The sliders to the front-left wheel's camber and suspension travel (the inverse mappings).
  void UpdateSliders();

 protected:
  void Update() override;
};

}  // namespace redline
