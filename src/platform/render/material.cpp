// material.cpp — material properties, their defaults, and reading material files.
#include "platform/render/material.h"

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/render/render_json.h"

namespace rl {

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

void Material::SetShader(std::string shader) {
  shader_ = std::move(shader);
  kind_ = ShaderKindFromName(shader_);
  ++version_;
}

void Material::SetColor(std::string_view property, const Color& c) {
  auto it = colors_.find(property);
  if (it == colors_.end()) {
    colors_.emplace(std::string(property), c);
  } else {
    it->second = c;
  }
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

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

bool Material::HasProperty(std::string_view property) const {
  return colors_.find(property) != colors_.end() || floats_.find(property) != floats_.end() ||
         textures_.find(property) != textures_.end();
}

std::shared_ptr<Material> Material::Clone() const {
  auto m = std::make_shared<Material>(name_, shader_);
  m->CopyPropertiesFrom(*this);
  return m;
}

void Material::CopyPropertiesFrom(const Material& other) {
  shader_ = other.shader_;
  kind_ = other.kind_;
  colors_ = other.colors_;
  floats_ = other.floats_;
  textures_ = other.textures_;
  ++version_;
}

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& data, std::string name, Resources* resources,
                                             const std::string& file, std::vector<std::string>* errors) {
  const std::string where = file.empty() ? "material " + name : file;
  auto report = [&](const std::string& what) {
    const std::string line = where + ": " + what;
    if (errors) {
      errors->push_back(line);
    } else {
      LogError(line);
    }
  };
  if (!data.is_object()) {
    report("a material file must hold a JSON object");
    return nullptr;
  }
  std::string shader = "Lit";
  if (auto it = data.find("shader"); it != data.end()) {
    if (it->is_string()) {
      shader = it->get<std::string>();
      bool known = false;
      ShaderKindFromName(shader, &known);
      if (!known) report("unknown shader \"" + shader + "\"; drawn as Lit");
    } else {
      report("field \"shader\" must be a string");
    }
  }
  auto m = std::make_shared<Material>(std::move(name), shader);

  auto section = [&](const char* key) -> const nlohmann::json* {
    auto it = data.find(key);
    if (it == data.end()) return nullptr;
    if (!it->is_object()) {
      report(std::string("field \"") + key + "\" must be an object of named properties");
      return nullptr;
    }
    return &*it;
  };
  if (auto* colors = section("colors"))
    for (auto& [prop, value] : colors->items()) {
      Color c;
      if (ReadColor(value, c)) {
        m->SetColor(prop, c);
      } else {
        report("colour \"" + prop + "\" must be [r, g, b] or [r, g, b, a]");
      }
    }
  if (auto* floats = section("floats"))
    for (auto& [prop, value] : floats->items()) {
      if (value.is_number()) {
        m->SetFloat(prop, value.get<float>());
      } else {
        report("float \"" + prop + "\" must be a number");
      }
    }
  if (auto* textures = section("textures"))
    for (auto& [prop, value] : textures->items()) {
      if (value.is_null()) {
        m->SetTexture(prop, nullptr);
      } else if (!value.is_string()) {
        report("texture \"" + prop + "\" must be a resource path or null");
      } else if (resources) {
        auto tex = resources->Load<Texture>(value.get<std::string>());
        if (!tex) report("texture \"" + prop + "\": no image at \"" + value.get<std::string>() + "\"");
        m->SetTexture(prop, std::move(tex));
      }
    }
  return m;
}

}  // namespace rl
