// camera.h — a view into the scene: projection, clearing, draw order and an optional target texture.
//
// A camera looks along its object's forward (+z), with +y up. Cameras draw in increasing
// `depth`; cameras with a target texture draw into it, the others onto the screen, later ones over
// earlier ones. `cullingMask` has bit n set for every object layer n it shows.
//
// Template fields:
//   {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 1000,
//    "orthographic": false, "orthographicSize": 5, "clearFlags": "skybox"|"color"|"depth"|"nothing",
//    "backgroundColor": [r, g, b, a], "depth": 0, "cullingMask": -1, "aspect": 0,
//    "rect": [x, y, w, h], "targetTexture": [width, height]}
#pragma once
#include <memory>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/render_texture.h"

namespace rl {

enum class CameraClear { Skybox, SolidColor, DepthOnly, Nothing };

class Camera : public Component {
 public:
  ~Camera() override;

  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;  // metres
  float farClipPlane = 1000;   // metres
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height, metres
  CameraClear clearFlags = CameraClear::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  float depth = 0;  // draw order: lower first
  uint32_t cullingMask = 0xffffffffu;
  float aspect = 0;       // width / height; 0 takes it from the target
  Vec4 rect{0, 0, 1, 1};  // viewport on the target: x, y, width, height in 0..1
  std::shared_ptr<RenderTexture> targetTexture;
  // Whether the sun's shadow falls in this camera's picture (when the sun and the graphics level
  // cast it). Small pictures where it does not show save a shadow pass each by turning it off.
  bool sunShadows = true;

  // The live camera tagged "MainCamera" (the first one), or null.
  static Camera* main();
  // Live cameras in draw order (by depth, then in the order they became live).
  static std::vector<Camera*> allCameras();

  // Width / height for a target of w x h pixels (uses `aspect` when set).
  float AspectFor(int width, int height) const;
  // World to view space (OpenGL convention: the camera looks down -z).
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;
  // A world point to viewport coordinates: x, y in 0..1 from the bottom-left, z metres in front.
  Vec3 WorldToViewportPoint(const Vec3& world, float aspect) const;
  // Whether the camera shows objects of `layer`.
  bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace rl
