// graphics_quality.h — what each stored graphics level (0 low, 1 medium, 2 high) switches.
//
// The map reads far clip, sun shadows, the car's shadow projector and fog at its start; the
// garage reads ambient occlusion whenever the level changes. The share of the window the 3D view
// is drawn at (`renderScale`) is the desktop build's own lever for software and phone GPUs: the
// world is drawn smaller and scaled up, the UI always at the window's size.
#pragma once

namespace redline {

struct GraphicsQuality {
  float farClip = 350;           // the gameplay camera's far clip, metres
  bool sunShadows = true;        // soft shadows of the map's directional light
  bool shadowProjector = false;  // the car's own blob shadow under it in the map
  bool fog = true;
  bool ambientOcclusion = false; // the garage camera's effect
  float renderScale = 1;
  bool vertexLighting = false;   // the world lit per vertex (car paint and glass stay per pixel)
  int shadowMapSize = 1024;      // pixels a side of the sun's shadow map

  // The settings of a level; a level outside 0..2 reads as the nearest one.
  static GraphicsQuality ForLevel(int level);
  // The settings of the stored level.
  static GraphicsQuality Current();
  // Sets the scene-wide draw scale, per-vertex lighting and shadow map size of `level` (the
  // rest is applied by the scenes).
  static void ApplyRenderScale(int level);
};

}  // namespace redline
