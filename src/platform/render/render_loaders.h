// render_loaders.h — hooks the render module into the engine: asset loaders and component types.
//
// Call RegisterRenderLoaders(engine.resources()) once at start-up (and in tests that load render
// assets). After it:
//   resources.Load<Material>("CarMaterials/carpaint_main")  reads content/CarMaterials/carpaint_main.json
//   resources.Load<Texture>("Vinyls/Plain/000")             reads content/Vinyls/Plain/000.png (or .jpg)
//   resources.Load<Mesh>("Meshes/ramp")                     reads content/Meshes/ramp.json (see mesh_builders.h)
// Missing files give null. Textures and materials made in code can be added with Resources::Put.
// It also registers the component types MeshRenderer, Camera, Light, LensFlare, Projector and
// ParticleSystem for templates (done once per process; calling again is harmless).
//
// Registration is explicit rather than from static initialisers: the engine layer is a static
// library, and the linker drops object files nothing refers to, static initialisers and all.
#pragma once

namespace rl {

class Resources;

void RegisterRenderLoaders(Resources& resources);
void RegisterRenderComponents();

}  // namespace rl
