// asset_refs.h — reading references to render assets (meshes, materials, textures) from
// component fields of templates.
//
// A field names an asset by resource path ("CarMaterials/carpaint_main") or describes it inline
// (a material object {"shader": ..., "colors": ...}, a mesh shape {"shape": "box", ...}). A bad
// or missing asset is reported through the template context (file, object, field) and gives null.
#pragma once
#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace rl {

class GameObject;
class TemplateContext;
class Resources;
class Material;
class Mesh;
class Texture;

// The engine's resources, or null when no engine is running.
Resources* CurrentResources();

std::shared_ptr<Material> MaterialFromField(const nlohmann::json& value, TemplateContext& ctx, const GameObject& owner,
                                            std::string_view field);
std::shared_ptr<Mesh> MeshFromField(const nlohmann::json& value, TemplateContext& ctx, const GameObject& owner,
                                    std::string_view field);
std::shared_ptr<Texture> TextureFromField(const nlohmann::json& value, TemplateContext& ctx, const GameObject& owner,
                                          std::string_view field);

}  // namespace rl
