// field_reader.h — reads a UI component's fields from its template entry, reporting bad values.
//
// Each reader call looks at one key; a missing key leaves the value as it was, a value of the
// wrong shape is reported through the TemplateContext (file, object and field named) and also
// leaves it as it was.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/color.h"
#include "platform/engine/math.h"
#include "platform/engine/templates.h"
#include "platform/tween/curve.h"
#include "platform/ui/ui_action.h"

namespace rl {

class FieldReader {
 public:
  FieldReader(const nlohmann::json& data, TemplateContext& context, const GameObject& owner)
      : data_(data), context_(context), owner_(owner) {}

  bool Has(const char* key) const { return data_.is_object() && data_.contains(key); }

  void Float(const char* key, float& out);
  void Int(const char* key, int& out);
  void Bool(const char* key, bool& out);
  void String(const char* key, std::string& out);
  // [r, g, b] or [r, g, b, a] with components 0..1 (a defaults to 1).
  void Color(const char* key, rl::Color& out);
  void Vec2(const char* key, rl::Vec2& out);
  void Vec3(const char* key, rl::Vec3& out);
  // Keys as [time, value] or [time, value, inTangent, outTangent].
  void Curve(const char* key, rl::Curve& out);
  // [{"target": "path/in/template", "operation": "Name"}, ...]; no target: the scene's controllers.
  void Actions(const char* key, std::vector<UiAction>& out);

  // A name looked up with `parse` (ParseAnchor, ParseEase, ...); `what` names the kind in errors.
  template <class E, class Parse>
  void Enum(const char* key, E& out, Parse parse, std::string_view what) {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (!v->is_string()) return Error(key, "expected a " + std::string(what) + " name");
    if (std::optional<E> e = parse(v->get<std::string>())) {
      out = *e;
    } else {
      Error(key, "unknown " + std::string(what) + " \"" + v->get<std::string>() + "\"");
    }
  }

  // The object at a path from the template's root.
  GameObject* Object(const char* key);
  template <class T>
  T* ComponentAt(const char* key) {
    const nlohmann::json* v = Find(key);
    return v ? context_.ComponentAt<T>(*v, owner_, key) : nullptr;
  }

  // "enabled": false leaves the component disabled when the template is made.
  void EnabledFlag(Component& component);

  void Error(const char* key, const std::string& what) { context_.Error(owner_, key, what); }

 private:
  const nlohmann::json* Find(const char* key) const;
  bool ReadFloats(const nlohmann::json& v, size_t minCount, size_t maxCount, float* out, size_t& count);

  const nlohmann::json& data_;
  TemplateContext& context_;
  const GameObject& owner_;
};

}  // namespace rl
