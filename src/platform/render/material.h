// material.h — a shader name plus named properties (colours, floats, textures), shared by reference.
//
// Sections
//   1. Property defaults
//   2. Material: identity, colours, floats, textures, copying
//   3. Reading a material file
//
// Materials are handed out as std::shared_ptr<Material>. Every mesh renderer that holds the same
// pointer draws with the same properties, so painting the shared body material repaints every
// car part that uses it at once. Clone() makes a private copy when one object needs its own look.
//
// Property names follow the shader conventions the game's content uses:
//   colours  "_Color" (main colour), "_OverlayColor" (vinyl tint), "_EmissionColor"
//   floats   "_Glossiness", "_Metallic", "_ReflectionGlossiness", "_Intensity", "_Alpha"
//   textures "_MainTex", "_OverlayMainTex"
// Reading a property that was never set gives its default (below), never an error.
//
// Material file (content/<path>.json):
//   { "shader": "CarPaint",
//     "colors":   { "_Color": [1, 0, 0, 1], "_OverlayColor": [1, 1, 1, 1] },
//     "floats":   { "_Glossiness": 0.6, "_Metallic": 0 },
//     "textures": { "_OverlayMainTex": "Vinyls/Plain/000" } }
// Colours are [r, g, b] or [r, g, b, a] in 0..1; textures are resource paths of images (null for
// none). Bad entries are logged with the file and property and skipped.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/color.h"
#include "platform/render/shader_catalog.h"
#include "platform/render/texture.h"

namespace rl {

class FieldReader;

class Resources;

class Material {
 public:
  explicit Material(std::string name = "Material", std::string shader = "Lit");

  // 1. Defaults read for properties that were never set: "_Color", "_OverlayColor" white;
  //    "_EmissionColor" black; any other colour transparent black. "_Glossiness" 0.5,
  //    "_Intensity" 1, "_Alpha" 1; any other float 0.
  static Color DefaultColor(std::string_view property);
  static float DefaultFloat(std::string_view property);

  // 2. Identity.
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& shader() const { return shader_; }
  void SetShader(std::string shader);
  ShaderKind shaderKind() const { return kind_; }

  // Colours.
  void SetColor(std::string_view property, const Color& c);
  Color GetColor(std::string_view property) const;
  // The main colour, "_Color".
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }

  // Floats.
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;

  // Textures (null is a valid value: "no texture").
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(std::string_view property) const;
  // The main texture, "_MainTex".
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

  // Whether the property was set, as any kind.
  bool HasProperty(std::string_view property) const;

  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& textures() const { return textures_; }

  // Bumped by every change; renderers and tests can tell that something was set.
  uint64_t version() const { return version_; }

  // A private copy: same shader and properties (textures are shared, as images are).
  std::shared_ptr<Material> Clone() const;
  // Copies every property of `other` over this one (the shader too).
  void CopyPropertiesFrom(const Material& other);

  // 3. A material read from content (a material file, or a material written in place in a
  // template): `resources` loads the named textures (null: texture entries are skipped).
  // Bad entries are reported through the reader and skipped; null when the value is not an
  // object at all.
  static std::shared_ptr<Material> Read(FieldReader& r, std::string name, Resources* resources);
  // The same for a material file's JSON. `file` names the source in error messages, which go
  // to `errors` when given and to the log otherwise.
  static std::shared_ptr<Material> FromJson(const nlohmann::json& data, std::string name, Resources* resources,
                                            const std::string& file = {}, std::vector<std::string>* errors = nullptr);

 private:
  std::string name_;
  std::string shader_;
  ShaderKind kind_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  uint64_t version_ = 1;
};

}  // namespace rl
