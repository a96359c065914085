// graphics_quality.cpp — the graphics levels' settings and putting them into the render settings.
#include "core/graphics_quality.h"

#include <algorithm>

#include "core/the_manager.h"
#include "platform/render/render_settings.h"

namespace redline {

// Each case overrides only part of the struct's defaults, so a field it does not name keeps the
// header's value: shadowMapSize is 1024 at levels 0 and 2, and matteVertexLighting is true at
// every level. Changing a default therefore changes those levels too.
GraphicsQuality GraphicsQuality::ForLevel(int level) {
  GraphicsQuality q;
  // After the clamp the default case can only mean level 2; a level of 7 lands there and -1 lands
  // in case 0.
  switch (std::clamp(level, 0, 2)) {
    case 0:
      q.farClip = 250;
      q.sunShadows = false;
      q.shadowProjector = false;
      q.fog = false;
      q.renderScale = 0.5f;
      q.vertexLighting = true;
      q.particleCoverage = 1.5f;
      break;
    case 1:
      q.farClip = 350;
      q.sunShadows = true;
      q.shadowProjector = false;
      q.fog = true;
      q.renderScale = 0.6f;
      q.vertexLighting = true;
      q.shadowMapSize = 512;  // at 0.6 of the window's size the finer map does not show
      q.particleCoverage = 2.5f;
      break;
    default:
      q.farClip = 400;
      q.sunShadows = true;
      q.shadowProjector = true;
      q.fog = true;
      q.ambientOcclusion = true;
      q.renderScale = 1;
      q.particleCoverage = 3;
      break;
  }
  return q;
}

GraphicsQuality GraphicsQuality::Current() { return ForLevel(TheManager::currentGraphicsLevel()); }

void GraphicsQuality::Apply(int level) {
  const GraphicsQuality q = ForLevel(level);
  rl::RenderSettings& rs = rl::RenderSettings::Current();
  rs.renderScale = q.renderScale;
  rs.vertexLighting = q.vertexLighting;
  rs.matteVertexLighting = q.matteVertexLighting;
  rs.shadowMapSize = q.shadowMapSize;
  rs.sunShadows = q.sunShadows;
  // A share of the high level's distance: 250 / 400 = 0.625 at level 0, 0.875 at level 1 and 1 at
  // level 2.
  rs.viewDistanceScale = q.farClip / kFullViewDistance;
  rs.fogAllowed = q.fog;
  rs.particleCoverage = q.particleCoverage;
}

}  // namespace redline
