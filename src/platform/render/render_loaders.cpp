// render_loaders.cpp — Resources loaders for materials, textures and meshes; render component types.
#include "platform/render/render_loaders.h"

#include "platform/engine/field_reader.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/templates.h"
#include "platform/render/camera.h"
#include "platform/render/image_effects.h"
#include "platform/render/lens_flare.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/projector.h"
#include "platform/render/texture.h"

namespace rl {
namespace {
// Teaches the resource system to build materials, textures and meshes from a content path, and
// registers the render component types by name for templates. Each loader finds its file, returns
// null when there is none, and otherwise hands the content to the matching reader.
// RegisterRenderLoaders finishes by registering the components, so one call covers both.
std::string LastSegment(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

void RegisterRenderLoaders(Resources& resources) {
  resources.RegisterLoader<Material>([](Resources& r, const std::string& path) -> std::shared_ptr<Material> {
    auto data = r.LoadJson(path);
    if (!data) return nullptr;
    // The material takes only the last path segment as its name, so "CarMaterials/carled" becomes
    // "carled"; textures and meshes are named with their full path.
    return Material::FromJson(*data, LastSegment(path), &r, path + ".json");
  });
  resources.RegisterLoader<Texture>([](Resources& r, const std::string& path) -> std::shared_ptr<Texture> {
    auto file = r.Resolve(path, {"png", "jpg"});
    if (!file) return nullptr;
    auto tex = Texture::LoadFile(*file);
    if (tex) tex->SetName(path);
    return tex;
  });
  resources.RegisterLoader<Mesh>([](Resources& r, const std::string& path) -> std::shared_ptr<Mesh> {
    auto data = r.LoadJson(path);
    if (!data) return nullptr;
    // Problems are gathered while reading and logged together afterwards, so one load can report
    // several bad fields, and a mesh that was still built is returned despite them.
    ContentErrors errors(path + ".json");
    FieldReader reader(*data, errors, LastSegment(path), "mesh");
    auto mesh = ReadMesh(reader);
    for (const std::string& e : errors.errors()) LogError(e);
    if (mesh) mesh->SetName(path);
    return mesh;
  });
  RegisterRenderComponents();
}

void RegisterRenderComponents() {
  auto& registry = ComponentRegistry::Get();
  // These strings are the "type" values templates use, so renaming one breaks the content that
  // refers to it.
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<Camera>("Camera");
  registry.Register<Light>("Light");
  registry.Register<LensFlare>("LensFlare");
  registry.Register<Projector>("Projector");
  registry.Register<ParticleSystem>("ParticleSystem");
  registry.Register<BlurEffect>("BlurEffect");
  registry.Register<AmbientOcclusion>("AmbientOcclusion");
}

}  // namespace rl
