// render_settings.h — the scene-wide look: ambient light, fog and the sky's colours.
//
// One set for the process, as scenes set them when they load (the map's fog follows the graphics
// level and the view distance; the garage has none). The graphics level's fields (render scale
// and below) are set by the level alone, so every scene draws by the same policy. The sky
// colours paint the background of cameras that clear to the sky, and are what glossy paint and
// glass reflect.
//
// JSON (scene content): {"ambientColor": [r, g, b], "fog": true, "fogMode": "linear"|"exp"|"exp2",
//   "fogColor": [r, g, b], "fogDensity": 0.01, "fogStartDistance": 0, "fogEndDistance": 300,
//   "skyColor": [r, g, b], "horizonColor": [r, g, b], "groundColor": [r, g, b]}
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/color.h"

namespace rl {

class FieldReader;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
  Color ambientColor{0.35f, 0.38f, 0.45f, 1};
  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Color fogColor{0.6f, 0.68f, 0.78f, 1};
  float fogDensity = 0.01f;    // per metre (exponential modes)
  float fogStartDistance = 0;  // metres (linear)
  float fogEndDistance = 300;  // metres (linear)
  Color skyColor{0.25f, 0.45f, 0.85f, 1};
  Color horizonColor{0.7f, 0.8f, 0.9f, 1};
  Color groundColor{0.3f, 0.28f, 0.25f, 1};
  // The share of the window's width and height the 3D view is drawn at (0.25..1), then scaled
  // up to fill it; the UI is always drawn at the window's own size. Set by the graphics level.
  float renderScale = 1;
  // Lit surfaces lit per vertex, without the sun's highlight (car paint and glass stay per
  // pixel), and no depth pre-pass: the cheaper levels' lever on software and phone GPUs. Set by
  // the graphics level.
  bool vertexLighting = false;
  // Matte Lit surfaces under the sun alone lit per vertex, where per pixel would not show (the
  // renderer keeps metals, car paint, glass and surfaces in a local light's pool per pixel). Set
  // by the graphics level where vertexLighting is off.
  bool matteVertexLighting = false;
  // Pixels a side of the sun's shadow map; 0 keeps the renderer's own (RendererOptions). Set by
  // the graphics level: a smaller picture needs fewer.
  int shadowMapSize = 0;
  // Whether the sun may cast its shadow map at all (a scene's sun asks for it; the graphics
  // level allows it). Set by the graphics level.
  bool sunShadows = true;
  // The share of a scene's full view distance its cameras draw to (and its fog closes in on).
  // Set by the graphics level; scenes read it when they make their cameras.
  float viewDistanceScale = 1;
  // Whether scenes with haze draw it. Set by the graphics level.
  bool fogAllowed = true;
  // The most screen the particles of one camera's frame may cover, in whole views (4: four
  // times the view's pixels blended); 0 for no limit. Beyond it, the renderer draws an evenly
  // spread share of each system's particles, each denser, so smoke looks the same but costs what
  // the budget allows. Set by the graphics level.
  float particleCoverage = 0;

  // The process's settings.
  static RenderSettings& Current();
  // Back to the values above.
  static void Reset();

  // How much of a surface's colour survives fog at `distance` metres (1: no fog).
  float FogFactor(float distance) const;

  // Sets the fields present; bad entries are reported through the reader and skipped.
  void Load(FieldReader& r);
  // The same for settings on their own; bad entries are reported in `errors` and skipped.
  void Load(const nlohmann::json& data, std::vector<std::string>* errors = nullptr);
};

}  // namespace rl
