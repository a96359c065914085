// gl_renderer.h — the OpenGL renderer (GL 3.3 core on the desktop, GLES 3.0 on phones).
//
// Per camera, in draw order:
//   1. the sun's shadow map, when the options and the sun allow (casters from render_list.h)
//   2. clear: solid colour or depth only (inside the camera's viewport rect)
//   3. opaque meshes, sorted by program and material: Lit, CarPaint, Unlit, Emissive; then the
//      sky gradient where they left the view empty (cameras that clear to the sky)
//   4. projector decals over the surfaces they reach (alpha-blended or additive)
//   5. transparent meshes back to front: Glass, mesh particles
//   6. particle systems as camera-facing quads, one draw per system
//   7. lens flares as additive screen-sized sprites, one draw for all flares sharing a texture
// Shader behaviour per material is described in shader_catalog.h; the GLSL is in
// gl_shader_sources.cpp. Shadows, point/spot lights and fog are compiled into a program only for
// passes that use them (variants are built on first use).
//
// A GL context must be current when the renderer is created, used and destroyed. GPU copies of
// meshes and textures are made on first use and refreshed when their version changes; copies of
// assets that are gone are freed every 60 frames.
#pragma once
#include <memory>
#include <string>

#include "platform/render/renderer.h"

namespace rl {

class Camera;

class GlRenderer : public IRenderer {
 public:
  // Null, with the reason logged, when the current context is older than GL 3.3 / GLES 3.0 or a
  // program does not build.
  static std::unique_ptr<GlRenderer> Create();
  ~GlRenderer() override;

  void Render() override;
  bool ReadPixels(RenderTexture& target) override;
  std::shared_ptr<Texture> ReadScreen() override;
  void WaitForGpu() override;

  // Builds every program in every feature combination on the current context; false with the
  // first failure in `error`. The renderer itself builds variants when a frame first needs them.
  static bool BuildAllPrograms(std::string* error);

  // True on an OpenGL ES context.
  bool gles() const;
  // GL errors seen after frames so far (0 in a healthy run; each one is also logged once).
  int glErrorCount() const;
  // Meshes and textures with a GPU copy right now.
  size_t gpuMeshCount() const;
  size_t gpuTextureCount() const;
  // Shader programs held (one per program and feature combination a frame has needed).
  size_t programCount() const;
  size_t ReleaseUnusedPrograms(int frames) override;

  // The renderer's GL objects and per-frame working state (defined in gl_renderer.cpp only).
  struct State;

 private:
  explicit GlRenderer(std::unique_ptr<State> state);
  void RenderCamera(const Camera& camera, unsigned framebuffer, int width, int height);

  std::unique_ptr<State> s_;
};

}  // namespace rl
