// projector.h — projects its material's texture onto the surfaces in front of it (blob shadows
// under cars, underglow light).
//
// The projector looks along its object's forward (+z), like a camera: orthographic by default,
// `orthographicSize` metres from the centre to the top edge, `aspectRatio` wide for each unit of
// height, from `nearClipPlane` to `farClipPlane` metres. Every visible mesh renderer whose bounds
// reach into that box, and whose layer is not in `ignoreLayers`, gets the texture drawn over it
// as a decal, so the shadow stays on the ground when the car jumps and bends over ramps. Surfaces
// facing away from the projector get nothing.
//
// Its material's shader should be "Projector" (alpha blended: shadows) or "ProjectorAdditive"
// (added light: underglow); `_Color` tints the texture and without `_MainTex` the renderer uses a
// soft round blob.
//
// Template fields:
//   {"type": "Projector", "material": "CarMaterials/carled", "orthographic": true,
//    "orthographicSize": 1, "aspectRatio": 1, "fieldOfView": 60, "nearClipPlane": 0.1,
//    "farClipPlane": 3, "ignoreLayers": 0}
#pragma once
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/bounds.h"
#include "platform/render/material.h"

namespace rl {

class Projector : public Component {
 public:
  ~Projector() override;

  std::shared_ptr<Material> material;
  bool orthographic = true;
  float orthographicSize = 1;  // metres
  float aspectRatio = 1;
  float fieldOfView = 60;      // degrees, when not orthographic
  float nearClipPlane = 0.1f;  // metres
  float farClipPlane = 3;      // metres
  uint32_t ignoreLayers = 0;   // bit n set: never project onto layer n

  // World space to the projector's clip space (OpenGL convention, -1..1 inside).
  Mat4 ViewProjectionMatrix() const;
  // The world-space box around the projected volume.
  Bounds worldBounds() const;
  bool IgnoresLayer(int layer) const { return layer >= 0 && layer < 32 && (ignoreLayers >> layer) & 1u; }

  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace rl
