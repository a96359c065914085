// light.h — a light source: the sun (directional), lamps (point) and headlights (spot).
//
// Directional lights shine along their object's forward (+z); spot lights shine along it from
// their position within `spotAngle`; point lights shine all round within `range`. The renderer
// takes the brightest live directional light as the sun (the only one that casts shadows) and
// the nearest point and spot lights to the camera, up to its limit.
//
// Template fields:
//   {"type": "Light", "lightType": "directional"|"point"|"spot", "color": [r, g, b],
//    "intensity": 1, "range": 10, "spotAngle": 30, "shadows": true}
#pragma once
#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace rl {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
 public:
  ~Light() override;

  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1;
  float range = 10;      // metres (point and spot)
  float spotAngle = 30;  // full cone angle, degrees (spot)
  bool shadows = false;  // the sun's shadow map (directional only)

  // The direction the light travels (world space, unit length).
  Vec3 direction() const;

  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace rl
