// null_renderer.cpp — counting the frame's draws without a GPU.
#include "platform/render/null_renderer.h"

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_registry.h"

namespace rl {

// Fills the frame's statistics without drawing. For each camera it rebuilds the one shared draw
// list, counts its contents and adds them to the total, so the list left afterwards is the last
// camera's. With counting off, only the number of cameras is set and the list stays as it was.
void NullRenderer::Render() {
  stats_ = {};
  const RenderRegistry& registry = RenderRegistry::Get();
  if (!countDraws) {
    stats_.cameras = int(Camera::allCameras().size());
    return;
  }
  for (Camera* cam : Camera::allCameras()) {
    const int w = cam->targetTexture ? cam->targetTexture->width() : screenWidth_;
    const int h = cam->targetTexture ? cam->targetTexture->height() : screenHeight_;
    const ViewInfo view = ViewInfo::Of(*cam, w, h);
    list_.Build(view, registry, size_t(options_.maxLocalLights));

    RenderStats s;
    s.cameras = 1;
    s.meshRenderers = list_.meshRenderers;
    s.triangles = list_.triangles;
    s.decals = int(list_.decals.size());
    s.particleSystems = int(list_.particles.size());
    for (const ParticleSystem* p : list_.particles) s.particles += int(p->particleCount());
    s.flares = int(list_.flares.size());
    // All flares together cost one draw, and a skybox one more. Ten opaque, two transparent, one
    // decal, one particle system, three flares and a skybox make 16.
    s.drawCalls = int(list_.opaque.size() + list_.transparent.size()) + s.decals + s.particleSystems +
                  (s.flares > 0 ? 1 : 0) + (cam->clearFlags == CameraClear::Skybox ? 1 : 0);
    if (options_.shadows && list_.lights.sun && list_.lights.sun->shadows) {
      const Mat4 sun = RenderList::SunShadowMatrix(view, list_.lights.sun->direction(), options_.shadowDistance,
                                                   options_.shadowMapSize);
      s.shadowCasters = int(RenderList::ShadowCasters(sun, registry).size());
      // Every caster is drawn once more, into the shadow map.
      s.drawCalls += s.shadowCasters;
    }
    stats_.Add(s);
  }
}

}  // namespace rl
