// material.cpp — material properties, their defaults, and reading material files.
#include "platform/render/material.h"

#include <nlohmann/json.hpp>

#include "platform/engine/field_reader.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace rl {

// Stores a material's properties in three maps by kind, answers reads of unset ones with defaults,
// and builds materials from JSON. FromJson wraps the data in a reader, Read fills a new material
// through the ordinary setters, and FromJson then passes on the collected errors. The shader kind
// is derived from the shader name; it is declared after the name, so the constructor can compute
// it from the stored string. Property setters and shader changes raise the version.
Material::Material(std::string name, std::string shader)
    : name_(std::move(name)), shader_(std::move(shader)), kind_(ShaderKindFromName(shader_)) {}

Color Material::DefaultColor(std::string_view property) {
  if (property == "_Color" || property == "_OverlayColor") return Color::White();
  if (property == "_EmissionColor") return Color::Black();
  return Color::Clear();
}

float Material::DefaultFloat(std::string_view property) {
  if (property == "_Glossiness") return 0.5f;
  if (property == "_Intensity" || property == "_Alpha") return 1.f;
  return 0.f;
}

// The cached kind must change together with the name, since shaderKind() returns it without
// looking the name up again.
void Material::SetShader(std::string shader) {
  shader_ = std::move(shader);
  kind_ = ShaderKindFromName(shader_);
  ++version_;
}

void Material::SetColor(std::string_view property, const Color& c) {
  // The map's transparent comparator lets a string_view be looked up directly; a std::string key
  // is built only on the first set.
  auto it = colors_.find(property);
  if (it == colors_.end()) {
    colors_.emplace(std::string(property), c);
  } else {
    it->second = c;
  }
  // Raised even when the new value equals the old one, so a higher version does not prove a
  // visible difference.
  ++version_;
}

Color Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? DefaultColor(property) : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
  auto it = floats_.find(property);
  if (it == floats_.end()) {
    floats_.emplace(std::string(property), value);
  } else {
    it->second = value;
  }
  ++version_;
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? DefaultFloat(property) : it->second;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  auto it = textures_.find(property);
  if (it == textures_.end()) {
    textures_.emplace(std::string(property), std::move(texture));
  } else {
    it->second = std::move(texture);
  }
  ++version_;
}

// Null means either never set or set to null; HasProperty tells the two apart.
std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

bool Material::HasProperty(std::string_view property) const {
  return colors_.find(property) != colors_.end() || floats_.find(property) != floats_.end() ||
         textures_.find(property) != textures_.end();
}

// The copy counts its own versions: it starts at 1 and the property copy makes it 2, whatever the
// source's version is.
std::shared_ptr<Material> Material::Clone() const {
  auto m = std::make_shared<Material>(name_, shader_);
  m->CopyPropertiesFrom(*this);
  return m;
}

// The maps are replaced, not merged, so a property set only on this material is lost and reads as
// its default again. The name stays.
void Material::CopyPropertiesFrom(const Material& other) {
  shader_ = other.shader_;
  kind_ = other.kind_;
  colors_ = other.colors_;
  floats_ = other.floats_;
  textures_ = other.textures_;
  ++version_;
}

std::shared_ptr<Material> Material::Read(FieldReader& r, std::string name, Resources* resources) {
  if (!r.data().is_object()) {
    r.Reject("", "a material must be a JSON object {\"shader\": ...}");
    return nullptr;
  }
  std::string shader = "Lit";
  if (r.String("shader", shader)) {
    bool known = false;
    ShaderKindFromName(shader, &known);
    // An unknown name is only reported; the material is still created and keeps that name as its
    // shader.
    if (!known) r.Error("shader", "unknown shader \"" + shader + "\"; drawn as Lit");
  }
  auto m = std::make_shared<Material>(std::move(name), shader);

  FieldReader colors = r.Section("colors");
  for (const std::string& prop : colors.Keys()) {
    Color c;
    // An entry that fails to read is never set, so GetColor falls back to the default for that
    // name.
    if (colors.Color(prop.c_str(), c)) m->SetColor(prop, c);
  }
  FieldReader floats = r.Section("floats");
  for (const std::string& prop : floats.Keys()) {
    float f;
    if (floats.Float(prop.c_str(), f)) m->SetFloat(prop, f);
  }
  FieldReader textures = r.Section("textures");
  for (const std::string& prop : textures.Keys()) {
    const nlohmann::json& value = *textures.Find(prop.c_str());
    // An explicit null is stored, so HasProperty reports the texture as set, unlike an entry that
    // was left out.
    if (value.is_null()) {
      m->SetTexture(prop, nullptr);
    } else if (!value.is_string()) {
      textures.Error(prop.c_str(), "expected a texture path or null");
    } else if (resources) {
      auto tex = resources->Load<Texture>(value.get<std::string>());
      if (!tex) textures.Error(prop.c_str(), "no image at \"" + value.get<std::string>() + "\"");
      // After a failed load the property is still set, to null, whereas a value of the wrong type
      // leaves it unset.
      m->SetTexture(prop, std::move(tex));
    }
  }
  return m;
}

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& data, std::string name, Resources* resources,
                                             const std::string& file, std::vector<std::string>* errors) {
  // The label and the reader take the name before the call to Read moves it away, so these lines
  // must keep their order.
  ContentErrors found(file.empty() ? "material " + name : file);
  FieldReader r(data, found, name, "material");
  auto m = Read(r, std::move(name), resources);
  for (const std::string& e : found.errors()) {
    if (errors) {
      errors->push_back(e);
    } else {
      LogError(e);
    }
  }
  return m;
}

}  // namespace rl
