// field_reader.cpp — typed reads of template fields with precise errors.
#include "platform/ui/field_reader.h"

namespace rl {

using nlohmann::json;

// Data that is not an object reads as if every field were absent. A key holding JSON null does
// count as present, so the typed readers report it as the wrong type.
const json* FieldReader::Find(const char* key) const {
  if (!data_.is_object()) return nullptr;
  auto it = data_.find(key);
  return it == data_.end() ? nullptr : &*it;
}

// Every element is checked before anything is written, so a false return leaves out and count
// untouched. The caller's array must have room for maxCount floats.
bool FieldReader::ReadFloats(const json& v, size_t minCount, size_t maxCount, float* out, size_t& count) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
  for (const json& e : v)
    if (!e.is_number()) return false;
  count = v.size();
  for (size_t i = 0; i < count; ++i) out[i] = v[i].get<float>();
  return true;
}

// The pattern of the typed readers: an absent key silently keeps the caller's value as the
// default, and a wrong type is reported and keeps it too.
void FieldReader::Float(const char* key, float& out) {
  const json* v = Find(key);
  if (!v) return;
  if (!v->is_number()) return Error(key, "expected a number");
  out = v->get<float>();
}

void FieldReader::Int(const char* key, int& out) {
  const json* v = Find(key);
  if (!v) return;
  // The test is on the JSON type, not the value: 3 is accepted, 3.0 is refused.
  if (!v->is_number_integer()) return Error(key, "expected a whole number");
  out = v->get<int>();
}

void FieldReader::Bool(const char* key, bool& out) {
  const json* v = Find(key);
  if (!v) return;
  if (!v->is_boolean()) return Error(key, "expected true or false");
  out = v->get<bool>();
}

void FieldReader::String(const char* key, std::string& out) {
  const json* v = Find(key);
  if (!v) return;
  if (!v->is_string()) return Error(key, "expected a string");
  out = v->get<std::string>();
}

void FieldReader::Color(const char* key, rl::Color& out) {
  const json* v = Find(key);
  if (!v) return;
  // Alpha starts at 1, so a colour of three numbers is opaque.
  float f[4] = {0, 0, 0, 1};
  size_t n = 0;
  if (!ReadFloats(*v, 3, 4, f, n)) return Error(key, "expected a colour [r, g, b] or [r, g, b, a]");
  out = {f[0], f[1], f[2], f[3]};
}

void FieldReader::Vec2(const char* key, rl::Vec2& out) {
  const json* v = Find(key);
  if (!v) return;
  float f[2];
  size_t n = 0;
  if (!ReadFloats(*v, 2, 2, f, n)) return Error(key, "expected [x, y]");
  out = {f[0], f[1]};
}

void FieldReader::Vec3(const char* key, rl::Vec3& out) {
  const json* v = Find(key);
  if (!v) return;
  float f[3];
  size_t n = 0;
  if (!ReadFloats(*v, 3, 3, f, n)) return Error(key, "expected [x, y, z]");
  out = {f[0], f[1], f[2]};
}

void FieldReader::Curve(const char* key, rl::Curve& out) {
  const json* v = Find(key);
  if (!v) return;
  if (!v->is_array()) return Error(key, "expected a list of keys");
  // Keys are gathered aside, so one bad key leaves the caller's curve as it was instead of half
  // replaced.
  std::vector<CurveKey> keys;
  for (const json& k : *v) {
    float f[4];
    size_t n = 0;
    // Tangents come as a pair; three numbers would give an in tangent without an out tangent, so
    // that length is refused.
    if (!ReadFloats(k, 2, 4, f, n) || n == 3)
      return Error(key, "expected each key as [time, value] or [time, value, inTangent, outTangent]");
    CurveKey key2{f[0], f[1], {}, {}};
    if (n == 4) {
      key2.inTangent = f[2];
      key2.outTangent = f[3];
    }
    keys.push_back(key2);
  }
  out = rl::Curve(std::move(keys));
}

void FieldReader::Actions(const char* key, std::vector<UiAction>& out) {
  const json* v = Find(key);
  if (!v) return;
  if (!v->is_array()) return Error(key, "expected a list of {\"target\", \"operation\"} entries");
  std::vector<UiAction> actions;
  for (const json& a : *v) {
    // The order matters: on a const json, indexing a missing key is undefined, so contains has to
    // come before the lookup.
    if (!a.is_object() || !a.contains("operation") || !a["operation"].is_string())
      return Error(key, "each entry needs an \"operation\" name");
    // A missing or null target is valid and stays null in the action. A target that is named but
    // not found drops just that entry, while a malformed entry abandons the whole list and keeps
    // the old one.
    GameObject* target = nullptr;
    if (auto t = a.find("target"); t != a.end() && !t->is_null()) {
      target = context_.ObjectAt(*t, owner_, key);
      if (!target) continue;  // reported by ObjectAt
    }
    actions.emplace_back(target, a["operation"].get<std::string>());
  }
  out = std::move(actions);
}

GameObject* FieldReader::Object(const char* key) {
  const json* v = Find(key);
  return v ? context_.ObjectAt(*v, owner_, key) : nullptr;
}

void FieldReader::EnabledFlag(Component& component) {
  // Starts from the component's current flag, so an absent or wrong "enabled" sets it back to the
  // same value.
  bool enabled = component.enabled();
  Bool("enabled", enabled);
  component.SetEnabled(enabled);
}

}  // namespace rl
