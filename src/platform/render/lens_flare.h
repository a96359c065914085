// lens_flare.h — a glow sprite that always faces the camera (headlights, brake lights, the sun).
//
// Drawn additively, over the scene and after everything else, at its object's position, at a
// size of brightness x 10% of the screen's height whatever the distance (flares are an effect of
// the lens, not objects in the world). Hidden when its position is behind the camera or beyond
// its far clip plane. Without a texture the renderer uses a soft round glow.
//
// Template fields: {"type": "LensFlare", "brightness": 1, "color": [r, g, b, a], "texture": "path"}
#pragma once
#include <memory>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/render/texture.h"

namespace rl {

class LensFlare : public Component {
 public:
  ~LensFlare() override;

  float brightness = 1;
  Color color = Color::White();
  std::shared_ptr<Texture> texture;

  // The sprite's height as a share of the screen's height.
  float screenHeightFraction() const { return 0.1f * brightness; }

  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace rl
