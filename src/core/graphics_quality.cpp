/*
 * Turns a graphics level into a full set of quality switches. Each request starts from the
 * struct's defaults and one switch branch overwrites them, so nothing is cached between calls.
 * Current looks up the stored level, while ApplyRenderScale works from the level it is given and
 * changes the render settings in place.
 */
#include "core/graphics_quality.h"

#include <algorithm>

#include "core/the_manager.h"
#include "platform/render/render_settings.h"

namespace redline {

GraphicsQuality GraphicsQuality::ForLevel(int level) {
  GraphicsQuality q;
  switch (std::clamp(level, 0, 2)) {
    case 0:
      q.farClip = 250;
      q.sunShadows = false;
      q.shadowProjector = false;
      q.fog = false;
      q.renderScale = 0.5f;
      q.vertexLighting = true;
      break;
    case 1:
      q.farClip = 350;
      q.sunShadows = true;
      q.shadowProjector = false;
      q.fog = true;
      q.renderScale = 0.6f;
      q.vertexLighting = true;
      q.shadowMapSize = 512;  // at 0.6 of the window's size the finer map does not show
      break;
    // After the clamp only level 2 lands here, along with higher numbers cut down to it. The
    // shadow map keeps its default 1024, as in level 0.
    default:
      q.farClip = 400;
      q.sunShadows = true;
      q.shadowProjector = true;
      q.fog = true;
      q.ambientOcclusion = true;
      q.renderScale = 1;
      break;
  }
  return q;
}

GraphicsQuality GraphicsQuality::Current() { return ForLevel(TheManager::currentGraphicsLevel()); }

void GraphicsQuality::ApplyRenderScale(int level) {
  const GraphicsQuality q = ForLevel(level);
  rl::RenderSettings::Current().renderScale = q.renderScale;
  rl::RenderSettings::Current().vertexLighting = q.vertexLighting;
  rl::RenderSettings::Current().shadowMapSize = q.shadowMapSize;
}

}  // namespace redline
