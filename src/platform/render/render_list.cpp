// render_list.cpp — culling and sorting of one camera's draws.
#include "platform/render/render_list.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/lens_flare.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/projector.h"
#include "platform/render/render_registry.h"

namespace rl {

// Turns the registered components into what one camera draws. ViewInfo::Of captures the camera's
// matrices and frustum once, and Build tests the components against them, sorts the survivors and
// picks the lights. Decals come after the mesh pass because they land on renderers that pass kept.
// Shadows take a separate path: SunShadowMatrix fits a box ahead of the camera and ShadowCasters
// culls against that box, so objects out of view can still cast. The lists are filled with raw
// pointers, so components, meshes and materials must outlive their use.
ViewInfo ViewInfo::Of(const Camera& camera, int targetWidth, int targetHeight) {
  ViewInfo v;
  v.camera = &camera;
  // Adding 0.5 rounds to the nearest pixel, and the minimum of 1 keeps a tiny viewport from having
  // no size.
  v.width = std::max(1, int(targetWidth * camera.rect.z + 0.5f));
  v.height = std::max(1, int(targetHeight * camera.rect.w + 0.5f));
  v.aspect = camera.AspectFor(targetWidth, targetHeight);
  v.view = camera.ViewMatrix();
  v.projection = camera.ProjectionMatrix(v.aspect);
  v.viewProjection = v.projection * v.view;
  v.position = camera.transform().position();
  v.forward = camera.transform().forward();
  v.frustum = Frustum::FromMatrix(v.viewProjection);
  return v;
}

void RenderStats::Add(const RenderStats& o) {
  cameras += o.cameras;
  meshRenderers += o.meshRenderers;
  drawCalls += o.drawCalls;
  triangles += o.triangles;
  decals += o.decals;
  decalTriangles += o.decalTriangles;
  particleSystems += o.particleSystems;
  particles += o.particles;
  flares += o.flares;
  shadowCasters += o.shadowCasters;
  stillPictures += o.stillPictures;
  shadowMs += o.shadowMs;
  opaqueMs += o.opaqueMs;
  seeThroughMs += o.seeThroughMs;
  effectsMs += o.effectsMs;
}

namespace {

void AddMeshDraws(const MeshRenderer* r, const Vec3& eye, std::vector<DrawItem>* opaque,
                  std::vector<DrawItem>* transparent, int* triangles) {
  const Mat4 model = r->transform().localToWorldMatrix();
  // Measured to the centre of the bounds, once per renderer, so all its sub-meshes share one sort
  // distance.
  const float distance = glm::distance(eye, r->worldBounds().center());
  for (size_t s = 0; s < r->mesh->subMeshCount(); ++s) {
    const Material* m = r->materialFor(s);
    if (!m) continue;
    const SubMesh sub = r->mesh->subMesh(s);
    if (sub.indexCount == 0) continue;
    DrawItem d{r, r->mesh.get(), m, uint32_t(s), m->shaderKind(), model, distance};
    const bool isTransparent = RenderQueueOf(d.kind) != RenderQueue::Opaque;
    // ShadowCasters passes no transparent list, so see-through sub-meshes cast no shadow.
    if (isTransparent && !transparent) continue;
    (isTransparent ? transparent : opaque)->push_back(d);
    if (triangles) *triangles += int(sub.indexCount / 3);
  }
}

// Weights the channels roughly as the eye does: at intensity 2, white scores 2 and pure blue 0.22.
float Brightness(const Light& l) { return l.intensity * (0.3f * l.color.r + 0.59f * l.color.g + 0.11f * l.color.b); }

}  // namespace

LightSet RenderList::PickLights(const Vec3& position, const RenderRegistry& registry, size_t maxLocalLights) {
  LightSet set;
  std::vector<std::pair<float, const Light*>> local;
  for (const Light* l : registry.lights()) {
    if (!l->isActiveAndEnabled() || l->intensity <= 0) continue;
    if (l->type == LightType::Directional) {
      // The comparison is strict, so of two equally bright suns the first registered stays.
      if (!set.sun || Brightness(*l) > Brightness(*set.sun)) set.sun = l;
    } else {
      // Ranks by distance beyond the light's reach, negative when the position is inside it. A
      // light 30 away with range 25 scores 5 and beats one 12 away with range 5, which scores 7.
      local.emplace_back(glm::distance(position, l->transform().position()) - l->range, l);
    }
  }
  std::stable_sort(local.begin(), local.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < local.size() && i < maxLocalLights; ++i) set.local.push_back(local[i].second);
  return set;
}

void RenderList::Build(const ViewInfo& view, const RenderRegistry& registry, size_t maxLocalLights) {
  opaque.clear();
  decals.clear();
  transparent.clear();
  particles.clear();
  flares.clear();
  meshRenderers = 0;
  triangles = 0;
  const Camera& cam = *view.camera;

  std::vector<const MeshRenderer*> visible;
  for (const MeshRenderer* r : registry.renderers()) {
    if (!r->drawable() || !cam.SeesLayer(r->layer())) continue;
    if (!view.frustum.Intersects(r->worldBounds())) continue;
    // The sizes before and after show whether any sub-mesh was listed; a renderer that added none
    // is not counted and receives no decals.
    const size_t before = opaque.size() + transparent.size();
    AddMeshDraws(r, view.position, &opaque, &transparent, &triangles);
    if (opaque.size() + transparent.size() > before) {
      ++meshRenderers;
      visible.push_back(r);
    }
  }
  // Within a material, near before far: hidden pixels then fail the depth test before shading.
  std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    // Kind and material lead the key so that draws sharing them sit together. Materials and meshes
    // compare by address, so their order can differ between runs.
    return std::make_tuple(int(a.kind), a.material, a.distance, a.mesh, a.submesh) <
           std::make_tuple(int(b.kind), b.material, b.distance, b.mesh, b.submesh);
  });
  // Blending needs far before near. The stable sort keeps a renderer's sub-meshes, which tie on
  // distance, in mesh order.
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

  // Decals go on the opaque surfaces in view that reach into a projector's volume.
  for (const Projector* p : registry.projectors()) {
    if (!p->isActiveAndEnabled() || !p->material) continue;
    const Bounds volume = p->worldBounds();
    if (!view.frustum.Intersects(volume)) continue;
    for (const MeshRenderer* r : visible) {
      if (p->IgnoresLayer(r->layer())) continue;
      // The first sub-mesh's material decides for the whole renderer whether it takes decals.
      const Material* m = r->materialFor(0);
      if (!m || RenderQueueOf(m->shaderKind()) != RenderQueue::Opaque) continue;
      const Bounds b = r->worldBounds();
      // A gap on any one axis separates the boxes; boxes that merely touch still count as
      // overlapping.
      if (b.max.x < volume.min.x || b.min.x > volume.max.x || b.max.y < volume.min.y || b.min.y > volume.max.y ||
          b.max.z < volume.min.z || b.min.z > volume.max.z)
        continue;
      decals.push_back({p, r, p->material.get(), r->transform().localToWorldMatrix()});
    }
  }

  std::vector<std::pair<float, const ParticleSystem*>> ps;
  for (const ParticleSystem* s : registry.particleSystems()) {
    if (!s->isActiveAndEnabled() || s->particleCount() == 0 || !cam.SeesLayer(s->gameObject()->layer())) continue;
    const Bounds b = s->worldBounds();
    if (!view.frustum.Intersects(b)) continue;
    ps.emplace_back(glm::distance(view.position, b.center()), s);
  }
  // Whole systems are ordered far to near by the centre of their bounds, not particle by particle.
  std::stable_sort(ps.begin(), ps.end(), [](auto& a, auto& b) { return a.first > b.first; });
  for (auto& [d, s] : ps) particles.push_back(s);

  for (const LensFlare* f : registry.flares()) {
    if (!f->isActiveAndEnabled() || f->brightness <= 0 || !cam.SeesLayer(f->gameObject()->layer())) continue;
    const Vec3 vp = cam.WorldToViewportPoint(f->transform().position(), view.aspect);
    if (vp.z < cam.nearClipPlane || vp.z > cam.farClipPlane) continue;
    // Lets a flare's centre leave the view by its own size before it is dropped: with a fraction
    // of 0.2, x may run from -0.2 to 1.2.
    const float margin = f->screenHeightFraction();
    if (vp.x < -margin || vp.x > 1 + margin || vp.y < -margin || vp.y > 1 + margin) continue;
    flares.push_back(f);
  }

  lights = PickLights(view.position, registry, maxLocalLights);
}

Mat4 RenderList::SunShadowMatrix(const ViewInfo& view, const Vec3& sunDirection, float shadowDistance, int mapSize) {
  // A shadowDistance of 80 gives radius 40, and the focus sits 40 ahead, so the box covers about 0
  // to 80 along the view.
  const float radius = std::max(1.f, shadowDistance * 0.5f);
  const Vec3 dir = glm::length(sunDirection) > 1e-6f ? glm::normalize(sunDirection) : Vec3(0, -1, 0);
  // lookAt breaks down when up is parallel to the direction, so a near-vertical sun uses z
  // instead.
  const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  // Tall enough behind the focus that casters out of view (a building beside the road) still cast.
  const float back = radius + 100.f;
  const Mat4 rotation = glm::lookAt(Vec3(0), dir, up);
  Vec3 focus = Vec3(rotation * Vec4(view.position + view.forward * radius, 1));
  // Moving the focus in whole texels keeps shadow edges from shimmering as the camera moves. With
  // radius 40 and a 2048 map, a texel is about 0.039. The snap works in light space, hence the
  // rotation beforehand.
  const float texel = 2 * radius / float(std::max(1, mapSize));
  focus.x = std::floor(focus.x / texel) * texel;
  focus.y = std::floor(focus.y / texel) * texel;
  const Mat4 lightView = glm::translate(Mat4(1), -focus) * rotation;
  // The negative near plane extends the box behind the focus, towards the sun.
  const Mat4 proj = glm::ortho(-radius, radius, -radius, radius, -back, radius);
  return proj * lightView;
}

std::vector<DrawItem> RenderList::ShadowCasters(const Mat4& lightViewProjection, const RenderRegistry& registry) {
  std::vector<DrawItem> out;
  const Frustum volume = Frustum::FromMatrix(lightViewProjection);
  for (const MeshRenderer* r : registry.renderers()) {
    if (!r->drawable() || !r->castShadows) continue;
    if (!volume.Intersects(r->worldBounds())) continue;
    // The eye position does not matter here, since casters are sorted by mesh and not by distance.
    AddMeshDraws(r, Vec3(0), &out, nullptr, nullptr);
  }
  std::sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) { return a.mesh < b.mesh; });
  return out;
}

}  // namespace rl
