// graphics_quality.h — what each stored graphics level (0 low, 1 medium, 2 high) switches: the one
// policy every scene draws by.
//
// Apply() puts the level's scene-wide part into the render settings (draw scale, per-vertex
// lighting, the sun's shadow map and whether it is drawn, the share of the view distance, haze,
// the particles' screen budget); the renderer and every scene (garage, map, race) read it from
// there. The map also reads far clip, sun shadows, the car's shadow projector and fog at its
// start; the garage reads ambient occlusion whenever the level changes. The share of the window
// the 3D view is drawn at (`renderScale`) is the desktop build's own lever for software and phone
// GPUs: the world is drawn smaller and scaled up, the UI always at the window's size.
#pragma once

namespace redline {

struct GraphicsQuality {
  float farClip = 350;           // the gameplay camera's far clip, metres
  bool sunShadows = true;        // soft shadows of the scenes' directional light
  bool shadowProjector = false;  // the car's own blob shadow under it in the map
  bool fog = true;
  bool ambientOcclusion = false;  // the garage camera's effect
  float renderScale = 1;
  bool vertexLighting = false;                     // the world lit per vertex (car paint and glass stay per pixel)
  bool matteVertexLighting = true;                 // otherwise, matte surfaces under the sun alone per vertex
  int shadowMapSize = 1024;                        // pixels a side of the sun's shadow map
  float particleCoverage = 3;                      // views of screen a frame's particles may cover
  static constexpr float kFullViewDistance = 400;  // the high level's far clip, metres

  // The settings of a level; a level outside 0..2 reads as the nearest one.
  static GraphicsQuality ForLevel(int level);
  // The settings of the stored level.
  static GraphicsQuality Current();
  // Sets the scene-wide part of `level` in the render settings (the rest is applied by the scenes).
  static void Apply(int level);
};

}  // namespace redline
