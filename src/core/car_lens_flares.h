// car_lens_flares.h — light flares on cars and in maps whose brightness falls off with the
// camera's distance from a shared pivot (car lights) or from the flare itself (map lights).
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rl {
class LensFlare;
}

namespace redline {

// On each headlight flare of a car template.
class FrontLens : public rl::Component {
 public:
  static rl::Ref<rl::GameObject> pivot, pivotRight, pivotLeft;
  rl::LensFlare* lf = nullptr;
  float sb = 0;        // brightness when it started
  float distance = 0;  // metres from the camera to its pivot, last frame
  rl::Ref<rl::GameObject> currentPivot;
  // Brightness for a camera `d` metres from the pivot: clamp(sb - d^2/70, 0, sb) x strength.
  static float BrightnessAt(float sb, float d, float strength);

 protected:
  void Start() override;
  void Update() override;
};

// On each rear light flare of a car template.
class RearLensFlare : public rl::Component {
 public:
  static rl::Ref<rl::GameObject> pivot;
  rl::LensFlare* lf = nullptr;
  float sb = 0;
  float distance = 0;

 protected:
  void Start() override;
  void Update() override;
};

// On a light flare in a map: brightness falls with the driving camera's distance to it.
class LensFlareDistance : public rl::Component {
 public:
  rl::Ref<rl::GameObject> cameraTransform;
  float distance = 0;
  rl::LensFlare* lensFlare = nullptr;
  float lensBrightness = 0;
  float brightnessValue = 0;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace redline
