// asset_refs.cpp — resolving asset fields of templates through the engine's resources.
#include "platform/render/asset_refs.h"

#include "platform/engine/field_reader.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/texture.h"

namespace rl {

namespace {

// `slot` reads the field itself (FieldReader::Field or Item): its errors name that field.
void Fail(FieldReader& slot, Need need, const std::string& what) {
  // Every need but Optional turns a wrong value into a rejection; an optional one is only
  // reported, and the caller carries on with null.
  need != Need::Optional ? slot.Reject("", what) : slot.Error("", what);
}

// Null for a field that is not there or null (an error when it is required).
bool Absent(FieldReader& slot, Need need, const char* what) {
  // Once this returns false the slot holds a real value, so callers may use slot.data() without
  // checking again. A null counts as absent, with its own message when the field is required.
  if (slot.present() && !slot.data().is_null()) return false;
  if (need == Need::Required)
    Fail(slot, need,
         slot.present() ? std::string("expected a ") + what + ", got null"
                        : std::string("missing, expected a ") + what + " path");
  return true;
}

template <class T>
std::shared_ptr<T> ByPath(FieldReader& slot, Need need, const char* what) {
  // get_ref throws on anything but a string, so callers test is_string() first.
  const std::string& path = slot.data().get_ref<const std::string&>();
  Resources* res = slot.resources();
  // With no resources to load from, the path is reported like one that leads to nothing.
  std::shared_ptr<T> asset = res ? res->Load<T>(path) : nullptr;
  if (!asset) Fail(slot, need, std::string("missing ") + what + " \"" + path + "\"");
  return asset;
}

std::shared_ptr<Material> MaterialAt(FieldReader& slot, Need need) {
  if (Absent(slot, need, "material")) return nullptr;
  if (slot.data().is_string()) return ByPath<Material>(slot, need, "material");
  if (slot.data().is_object()) {
    FieldReader own = slot.Own("material");
    // An inline material takes the name of the object that owns the field, or plain "material"
    // when there is no owner.
    auto m = Material::Read(own, slot.owner() ? slot.owner()->name() : "material", slot.resources());
    // A wrong inline description rejects only when Required, whereas a wrong path goes through
    // Fail, which rejects for every need but Optional.
    if (!m && need == Need::Required) slot.Reject("", "the material written here is wrong");
    return m;
  }
  Fail(slot, need, "expected a material path or a material object");
  return nullptr;
}

}  // namespace

std::shared_ptr<Material> MaterialField(FieldReader& r, const char* key, Need need) {
  FieldReader slot = r.Field(key);
  return MaterialAt(slot, need);
}

// True says only that the key held a list; the list may still come out empty. On false, `out`
// keeps what it had.
bool MaterialListField(FieldReader& r, const char* key, std::vector<std::shared_ptr<Material>>& out) {
  const nlohmann::json* list = r.Find(key);
  if (!list) return false;
  if (!list->is_array()) {
    r.Error(key, "expected a list of materials");
    return false;
  }
  // Cleared only after the type check, so a wrong value does not wipe the existing materials.
  out.clear();
  for (size_t i = 0; i < list->size(); ++i) {
    FieldReader slot = r.Item(key, i);
    // Null entries are skipped silently and wrong ones with a report, so later materials move up:
    // [a, null, b] gives two entries, with b at index 1.
    if (auto m = MaterialAt(slot, Need::Optional)) out.push_back(std::move(m));
  }
  return true;
}

std::shared_ptr<Mesh> MeshField(FieldReader& r, const char* key, Need need) {
  FieldReader slot = r.Field(key);
  if (Absent(slot, need, "mesh")) return nullptr;
  // Anything that is not a string goes on to ReadMesh, even a number; there is no separate type
  // check as in MaterialAt.
  if (slot.data().is_string()) return ByPath<Mesh>(slot, need, "mesh");
  FieldReader own = slot.Own("mesh");
  auto mesh = ReadMesh(own);
  if (!mesh && need == Need::Required) slot.Reject("", "the mesh written here is wrong");
  return mesh;
}

std::shared_ptr<Texture> TextureField(FieldReader& r, const char* key, Need need) {
  FieldReader slot = r.Field(key);
  if (Absent(slot, need, "texture")) return nullptr;
  // A path is the one accepted form, since textures have no inline description here.
  if (slot.data().is_string()) return ByPath<Texture>(slot, need, "texture");
  Fail(slot, need, "expected a texture path");
  return nullptr;
}

}  // namespace rl
