// render_list.h — what one camera draws this frame, culled and sorted; shared by every renderer
// so the null renderer counts exactly what the GL renderer would draw.
//
// Sections
//   1. ViewInfo: a camera's matrices for one target
//   2. Draw items: meshes, decals, lights
//   3. RenderList: building the sorted lists
//   4. RenderStats: what a frame drew
//
// What is drawn: live mesh renderers with a mesh and a material whose object layer the camera
// shows and whose world bounds touch the camera's view volume; projector decals on those of them
// inside a projector's volume; live particle systems with particles in view; lens flares in front
// of the camera. Opaque draws are sorted by shader and material (fewest state changes), then
// near to far (least shading of hidden pixels); transparent draws and particle systems back to
// front.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/frustum.h"
#include "platform/render/shader_catalog.h"

namespace rl {

class Camera;
class Light;
class LensFlare;
class Material;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class Projector;
class RenderRegistry;

// 1.
struct ViewInfo {
  const Camera* camera = nullptr;
  int width = 1, height = 1;  // the viewport, pixels
  float aspect = 1;
  Mat4 view{1}, projection{1}, viewProjection{1};
  Vec3 position{0}, forward{0, 0, 1};
  Frustum frustum{};

  // The camera's view of a target of `targetWidth` x `targetHeight` pixels (its rect applied).
  static ViewInfo Of(const Camera& camera, int targetWidth, int targetHeight);
};

// 2.
struct DrawItem {
  const MeshRenderer* renderer = nullptr;
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  uint32_t submesh = 0;
  ShaderKind kind = ShaderKind::Lit;
  Mat4 model{1};
  float distance = 0;  // metres from the camera to the bounds' centre
};

struct DecalItem {
  const Projector* projector = nullptr;
  const MeshRenderer* receiver = nullptr;
  const Material* material = nullptr;
  Mat4 model{1};
};

struct LightSet {
  const Light* sun = nullptr;       // the brightest directional light
  std::vector<const Light*> local;  // point and spot lights, nearest first
};

// 4.
struct RenderStats {
  int cameras = 0;
  int meshRenderers = 0;  // distinct renderers drawn (summed over cameras)
  int drawCalls = 0;      // mesh, decal, particle, flare and sky draws
  int triangles = 0;
  int decals = 0;
  int decalTriangles = 0;  // receiver triangles drawn again for decals (the GL renderer)
  int particleSystems = 0;
  int particles = 0;  // particles drawn (the GL renderer: those its screen budget kept)
  int flares = 0;
  int shadowCasters = 0;  // mesh draws into the sun's shadow map
  int stillPictures = 0;  // 1 when nothing in the world changed and the last picture was shown again
  // Wall-clock milliseconds per stage, measured only with RenderOptions::timing (each stage then
  // ends by waiting for the GPU, which makes the frame itself a little slower).
  double shadowMs = 0;      // the sun's shadow map
  double opaqueMs = 0;      // clear, depth pre-pass, opaque meshes and the sky
  double seeThroughMs = 0;  // decals, transparent meshes, particles and flares
  double effectsMs = 0;     // ambient occlusion, blur and the copy to the screen
  void Add(const RenderStats& o);
};

// 3.
class RenderList {
 public:
  void Build(const ViewInfo& view, const RenderRegistry& registry, size_t maxLocalLights);

  std::vector<DrawItem> opaque;
  std::vector<DecalItem> decals;
  std::vector<DrawItem> transparent;
  std::vector<const ParticleSystem*> particles;
  std::vector<const LensFlare*> flares;
  LightSet lights;
  int meshRenderers = 0;
  int triangles = 0;

  // Live shadow-casting mesh renderers whose bounds touch the volume `lightViewProjection` maps to
  // -1..1 (opaque materials only).
  static std::vector<DrawItem> ShadowCasters(const Mat4& lightViewProjection, const RenderRegistry& registry);
  // World to the sun's shadow-map clip space for a view: an orthographic box along the sun's
  // direction around the first `shadowDistance` metres in front of the camera, snapped to whole
  // shadow-map texels so that shadows do not shimmer as the camera moves.
  static Mat4 SunShadowMatrix(const ViewInfo& view, const Vec3& sunDirection, float shadowDistance, int mapSize);
  // The sun and local lights for a camera at `position`.
  static LightSet PickLights(const Vec3& position, const RenderRegistry& registry, size_t maxLocalLights);
};

}  // namespace rl
