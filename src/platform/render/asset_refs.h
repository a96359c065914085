// asset_refs.h — reading references to render assets (meshes, materials, textures) from
// component fields of templates, with the content field reader (platform/engine/field_reader.h).
//
// A field names an asset by resource path ("CarMaterials/carpaint_main") or describes it inline
// (a material object {"shader": ..., "colors": ...}, a mesh shape {"shape": "box", ...}); null
// means none. A path to nothing or a wrong description is reported (file, object, field) and
// gives null; an inline mesh or material that is wrong is left out without rejecting the
// component, unless the field is required.
#pragma once
#include <memory>
#include <vector>

namespace rl {

class FieldReader;
class Material;
class Mesh;
class Texture;
enum class Need;

std::shared_ptr<Material> MaterialField(FieldReader& r, const char* key, Need need);
// A list of materials: [path or material object, ...]. Entries that are wrong are reported
// and left out of the list. True when the key held a list.
bool MaterialListField(FieldReader& r, const char* key, std::vector<std::shared_ptr<Material>>& out);
std::shared_ptr<Mesh> MeshField(FieldReader& r, const char* key, Need need);
std::shared_ptr<Texture> TextureField(FieldReader& r, const char* key, Need need);

}  // namespace rl
