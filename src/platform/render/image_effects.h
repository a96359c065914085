// image_effects.h — full-screen effects a camera applies to its picture: a blur with a size, and
// screen-space ambient occlusion.
//
// An effect is a component on the camera's object and acts while it is enabled. With either one
// on, the camera draws its scene into an offscreen picture first and the effects then copy it
// to the camera's target (the screen or its render texture).
//
//   Blur: the whole picture blurred (behind menus and overlays). `blurSize` sets the spread: 0
//   is no blur, 6 a strong background blur; the spread is in pixels of a 720-line picture, so
//   the look is the same at every window size. `iterations` (1 to 4) smooths it further.
//
//   Ambient occlusion: creases, corners and contact areas darkened by how much nearby geometry
//   hides them, found from the depth of the picture. `intensity` 0..2 sets how dark, `radius`
//   the reach in metres.
//
// Template fields: {"type": "BlurEffect", "blurSize": 6, "iterations": 2}
//                  {"type": "AmbientOcclusion", "intensity": 1, "radius": 0.6}
#pragma once
#include "platform/engine/component.h"

namespace rl {

class Camera;

class BlurEffect : public Component {
 public:
  float blurSize = 3;
  int iterations = 2;

  // The blur acting on `camera` (enabled, on an active object, with a size above 0), or null.
  static const BlurEffect* On(const Camera& camera);

  void Load(const nlohmann::json& data, TemplateContext& context) override;
};

class AmbientOcclusion : public Component {
 public:
  float intensity = 1;
  float radius = 0.6f;

  // The ambient occlusion acting on `camera`, or null.
  static const AmbientOcclusion* On(const Camera& camera);

  void Load(const nlohmann::json& data, TemplateContext& context) override;
};

}  // namespace rl
