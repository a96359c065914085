// field_reader.h — the one reader of content fields, with one error policy.
//
// Sections
//   1. The policy
//   2. Making a reader: a template's object or component, or any other content object
//   3. Typed reads: numbers, flags, text, colours, vectors, rotations, lists, names
//   4. References: objects of the template, assets by resource path
//   5. Nested objects and list entries
//   6. Reporting
//   7. Watching which fields of an object were read
//
// 1. Everything the game reads from content files — template objects and their components,
// material files, mesh descriptions, render settings — goes through a FieldReader:
//   - an optional field that is missing keeps its default, silently;
//   - an optional field that is there but wrong (the wrong type, a number out of range, a name
//     that is not one of the choices, a path to nothing) keeps its default and is an error;
//   - a required field that is missing or wrong is an error and rejects its object: a rejected
//     component is not added to its game object, a rejected mesh or material is not made;
//   - a field read "if given" may be left out, but one that is there and wrong rejects its
//     object too (the parameters of a mesh, which is one value).
// Each error names the file, the object path and the field (content_errors.h). Nothing here
// throws: every value is checked before it is converted, whole numbers must fit their type and
// numbers must be finite, so no file can crash the game or leave an object half read.
//
// Kinds that belong to one layer are read there, with a FieldReader: tween curves and UI
// actions (ui/ui_fields.h), materials, meshes and textures (render/asset_refs.h, material.h,
// mesh_builders.h).
//
// A typed read returns true when it stored a good value in `out`; otherwise `out` is untouched.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/color.h"
#include "platform/engine/content_errors.h"
#include "platform/engine/math.h"
#include "platform/engine/resources.h"
#include "platform/engine/templates.h"

namespace rl {

// How much an object needs a field (see the policy above).
enum class Need { Optional, Required, IfGiven };

// The checked conversions a FieldReader makes, usable on a single value (list entries, map
// values). Each returns false and leaves `out` alone when `v` is not of that kind.
namespace field_value {
// The largest magnitude of a number a content file may give (a world 10,000 km across).
inline constexpr float kMaxContentNumber = 1e7f;
bool Parse(const nlohmann::json& v, float& out);        // a finite number within ±kMaxContentNumber
bool Parse(const nlohmann::json& v, int& out);          // a whole number within int range
bool Parse(const nlohmann::json& v, uint32_t& out);     // a whole number 0..4294967295
bool Parse(const nlohmann::json& v, bool& out);         // true or false
bool Parse(const nlohmann::json& v, std::string& out);  // a string
bool Parse(const nlohmann::json& v, Color& out);        // [r, g, b] or [r, g, b, a] (a: 1)
bool Parse(const nlohmann::json& v, Vec2& out);         // [x, y]
bool Parse(const nlohmann::json& v, Vec3& out);         // [x, y, z]
bool Parse(const nlohmann::json& v, Vec4& out);         // [x, y, z, w]
// What the error says was expected ("a number", "[x, y, z]").
template <class T>
const char* Expected();
template <>
const char* Expected<float>();
template <>
const char* Expected<int>();
template <>
const char* Expected<uint32_t>();
template <>
const char* Expected<bool>();
template <>
const char* Expected<std::string>();
template <>
const char* Expected<Color>();
template <>
const char* Expected<Vec2>();
template <>
const char* Expected<Vec3>();
template <>
const char* Expected<Vec4>();
}  // namespace field_value

class FieldReader {
 public:
  // 2. A component's entry (or a game object's own entry) in a template: errors name the
  // template's file and `owner`'s path, and object paths resolve from the template's root. A
  // required field read here rejects the component being loaded (TemplateContext).
  FieldReader(const nlohmann::json& data, TemplateContext& context, const GameObject& owner);
  // Any other content object: errors go to `errors` and name `objectPath`; `subject` says what
  // a rejection leaves out ("mesh", "material": text that outlives the reader).
  FieldReader(const nlohmann::json& data, ContentErrors& errors, std::string objectPath,
              std::string_view subject = "object");
  FieldReader(const FieldReader&) = delete;
  FieldReader& operator=(const FieldReader&) = delete;

  // The value this reader reads (an object of fields; null for a field that is not there).
  const nlohmann::json& data() const { return *data_; }
  // False for the reader of a field that is not there.
  bool present() const { return present_; }
  bool Has(const char* key) const { return Find(key) != nullptr; }
  // The value at `key`, or null when it is not there (for kinds this reader does not know).
  const nlohmann::json* Find(const char* key) const;
  // The keys of this object, in file order.
  std::vector<std::string> Keys() const;

  // 3. Typed reads.
  bool Float(const char* key, float& out, Need need = Need::Optional);
  // A number from `min` to `max`; outside is an error and `out` keeps its value.
  bool Float(const char* key, float& out, float min, float max, Need need = Need::Optional);
  bool Int(const char* key, int& out, Need need = Need::Optional);
  bool Int(const char* key, int& out, int min, int max, Need need = Need::Optional);
  // 0..4294967295: seeds, counts.
  bool UInt(const char* key, uint32_t& out, Need need = Need::Optional);
  // A 32-bit mask (bit n for layer n): 0..4294967295, or a negative number for its two's
  // complement pattern (-1: every bit).
  bool Mask(const char* key, uint32_t& out, Need need = Need::Optional);
  bool Bool(const char* key, bool& out, Need need = Need::Optional);
  bool String(const char* key, std::string& out, Need need = Need::Optional);
  // [r, g, b] or [r, g, b, a], components usually 0..1 (a defaults to 1).
  bool Color(const char* key, rl::Color& out, Need need = Need::Optional);
  bool Vec2(const char* key, rl::Vec2& out, Need need = Need::Optional);
  bool Vec3(const char* key, rl::Vec3& out, Need need = Need::Optional);
  bool Vec4(const char* key, rl::Vec4& out, Need need = Need::Optional);
  // Euler angles [x, y, z] in degrees, as a rotation.
  bool Euler(const char* key, Quat& out, Need need = Need::Optional);

  // A list whose entries are each of a kind field_value::Parse knows. One bad entry makes the
  // whole list bad (the error names the entry); `out` is only replaced by a good list.
  template <class T>
  bool List(const char* key, std::vector<T>& out, Need need = Need::Optional) {
    const nlohmann::json* v = Find(key);
    if (!v)
      return need == Need::Required &&
             Missing(key, need, std::string("a list, each entry ") + field_value::Expected<T>());
    if (!v->is_array()) return Bad(key, need, std::string("expected a list, each entry ") + field_value::Expected<T>());
    std::vector<T> items(v->size());
    for (size_t i = 0; i < v->size(); ++i)
      if (!field_value::Parse((*v)[i], items[i]))
        return BadAt(key, i, need, std::string("expected ") + field_value::Expected<T>());
    out = std::move(items);
    return true;
  }

  // A name looked up with `parse` (returning std::optional<E>: ParseAnchor, ParseEase, ...);
  // `what` names the kind in errors ("unknown anchor \"Middle\"").
  template <class E, class Parse>
  bool Enum(const char* key, E& out, Parse parse, std::string_view what, Need need = Need::Optional) {
    const nlohmann::json* v = Find(key);
    if (!v) return need == Need::Required && Missing(key, need, "a " + std::string(what) + " name");
    if (!v->is_string()) return Bad(key, need, "expected a " + std::string(what) + " name");
    const std::string& name = v->get_ref<const std::string&>();
    std::optional<E> e = parse(name);
    if (!e) return Bad(key, need, "unknown " + std::string(what) + " \"" + name + "\"");
    out = *e;
    return true;
  }
  // One of a fixed set of names: Choice("wheelDrive", d, {{"FWD", Front}, {"RWD", Rear}}).
  template <class E>
  bool Choice(const char* key, E& out, std::initializer_list<std::pair<std::string_view, E>> names,
              Need need = Need::Optional) {
    const nlohmann::json* v = Find(key);
    if (v && v->is_string())
      for (auto& [name, value] : names)
        if (name == v->get_ref<const std::string&>()) {
          out = value;
          return true;
        }
    if (!v && need != Need::Required) return false;
    std::vector<std::string_view> list;
    for (auto& n : names) list.push_back(n.first);
    if (!v) return Missing(key, need, ChoiceText(list));
    return Bad(key, need, "expected " + ChoiceText(list) + ", got " + Shown(*v));
  }
  // A value of a kind this reader does not know: `parse(value, out)` returns whether it was
  // good; `expected` is what the error says was expected.
  template <class T, class Parse>
  bool Value(const char* key, T& out, Parse parse, std::string_view expected, Need need = Need::Optional) {
    const nlohmann::json* v = Find(key);
    if (!v) return need == Need::Required && Missing(key, need, std::string(expected));
    T value = out;
    if (!parse(*v, value)) return Bad(key, need, "expected " + std::string(expected));
    out = std::move(value);
    return true;
  }

  // 4. An object of the template by its path from the template's root ("" is the root, null
  // means none); null when missing or wrong. Only for readers of template entries.
  GameObject* Object(const char* key, Need need = Need::Optional);
  // The component of type T on the object at that path.
  template <class T>
  T* ComponentAt(const char* key, Need need = Need::Optional) {
    GameObject* o = Object(key, need);
    if (!o) return nullptr;
    T* c = o->template GetComponent<T>();
    if (!c) Bad(key, need, "object \"" + o->name() + "\" has no such component");
    return c;
  }
  // A list of object paths; `count` > 0 asks for exactly that many. One wrong path makes the
  // whole list wrong.
  bool Objects(const char* key, std::vector<GameObject*>& out, size_t count = 0, Need need = Need::Optional);
  // An asset by resource path (null in the file means none); `what` names it in errors
  // ("clip"). A path to nothing is an error.
  template <class T>
  std::shared_ptr<T> Asset(const char* key, std::string_view what, Need need = Need::Optional) {
    const nlohmann::json* v = Find(key);
    if (!v) {
      if (need == Need::Required) Missing(key, need, "a " + std::string(what) + " path");
      return nullptr;
    }
    if (v->is_null()) {
      if (need == Need::Required) Bad(key, need, "expected a " + std::string(what) + " path, got null");
      return nullptr;
    }
    if (!v->is_string()) {
      Bad(key, need, "expected a " + std::string(what) + " path");
      return nullptr;
    }
    const std::string& path = v->get_ref<const std::string&>();
    Resources* res = resources();
    std::shared_ptr<T> asset = res ? res->template Load<T>(path) : nullptr;
    if (!asset) Bad(key, need, "missing " + std::string(what) + " \"" + path + "\"");
    return asset;
  }
  // The resources assets are loaded from: the template's, else the running engine's.
  Resources* resources() const;

  // "enabled": false leaves the component disabled when the template is made.
  void EnabledFlag(Component& component);

  // 5. The reader of the value at `key` (a field that is not there reads as absent, and its
  // own fields as missing). Its errors name the field as "key"."inner".
  FieldReader Field(const char* key);
  // The same, for an object of fields: a value of another kind is an error (rejecting this
  // object when required) and reads as absent.
  FieldReader Section(const char* key, Need need = Need::Optional);
  // The reader of entry `index` of the list at `key` ("key"[index]).
  FieldReader Item(const char* key, size_t index);
  // The same value read as an object of its own: rejecting it (a bad inline mesh) does not
  // reject the object this reader belongs to. `subject` says what a rejection leaves out.
  FieldReader Own(std::string_view subject);

  // 6. Reports a wrong value of `key` (its default stays). An empty key is this reader's own
  // field.
  void Error(const char* key, std::string_view what);
  // Reports a wrong or missing required value and rejects the object.
  void Reject(const char* key, std::string_view what);
  // Whether a required field rejected the object; how many errors this object has so far.
  bool rejected() const { return scope_->rejected; }
  int errorCount() const { return scope_->errors; }
  // The game object a template entry's reader reads for (null for other content).
  const GameObject* owner() const { return owner_; }

 private:
  FieldReader(const FieldReader& parent, const nlohmann::json* data, bool present, std::string_view key, size_t index,
              bool ownScope, std::string_view subject);
  static const nlohmann::json& Absent();
  // This reader's own field as errors write it ("spring"."damper"), and that of `key` in it.
  std::string FieldPath() const;
  std::string PathOf(const char* key) const;
  void Report(std::string fieldPath, std::string_view what, bool reject);
  // Missing: false, and for a required field a rejection saying what was expected.
  bool Missing(const char* key, Need need, const std::string& expected);
  // A wrong value: false, an error, and for a required field a rejection.
  bool Bad(const char* key, Need need, const std::string& what);
  bool BadAt(const char* key, size_t index, Need need, const std::string& what);
  template <class T>
  bool Read(const char* key, T& out, Need need);
  static std::string ChoiceText(const std::vector<std::string_view>& names);
  // A value as the file wrote it, cut short when long.
  static std::string Shown(const nlohmann::json& v);

  const nlohmann::json* data_;
  bool present_ = true;
  ContentErrors* errors_;
  TemplateContext* context_ = nullptr;  // template entries only
  const GameObject* owner_ = nullptr;
  std::string objectPath_;  // other content; a template entry's comes from `owner_`
  // This reader's own field, put together only for an error: the parent's field, this key (a
  // literal or other text that outlives the reader) and the entry of a list. All empty at the
  // top of an object.
  std::string basePath_;
  std::string_view key_;
  size_t index_ = SIZE_MAX;
  std::string_view subject_;  // what a rejection leaves out
  std::string_view type_;     // the component being read, named after each error: "(WheelCollider)"
  Resources* resources_ = nullptr;
  ReadScope ownScope_;
  ReadScope* scope_;
};

// 7. Which fields of one object its readers looked at. The template builder watches each
// component's entry while the component loads, so that a field nothing read (a misspelt name,
// a field of another component) is named rather than passing without a word. Every reader of
// the watched object on this thread counts, however many a component makes; a field counts as
// read once a reader looked for it, whether or not its value was good.
class ReadWatch {
 public:
  explicit ReadWatch(const nlohmann::json& watched);
  ~ReadWatch();
  ReadWatch(const ReadWatch&) = delete;
  ReadWatch& operator=(const ReadWatch&) = delete;
  // The fields of the watched object that no reader looked at, in file order.
  std::vector<std::string> Unread() const;
  // Called by readers: `data` was asked for `key` (or for all its keys, with a null key).
  static void Note(const nlohmann::json* data, const char* key);

 private:
  const nlohmann::json* watched_;
  std::vector<std::string> read_;
  bool all_ = false;
  ReadWatch* previous_;
};

}  // namespace rl
