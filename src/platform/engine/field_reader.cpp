// field_reader.cpp — checked conversions of content values, and the reader's error policy.
#include "platform/engine/field_reader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace rl {

using nlohmann::json;

// ---------------------------------------------------------------------------------------------
// Content errors

void ContentErrors::Add(std::string_view objectPath, std::string_view fieldPath, std::string_view what) {
  // An empty file name drops the prefix, while an empty object path still prints as a pair of
  // quotes. The field path is appended as it comes because callers have already quoted it.
  std::string line;
  if (!file_.empty()) line.append(file_).append(": ");
  line.append("object ").append(Quote(objectPath));
  if (!fieldPath.empty()) line.append(", field ").append(fieldPath);
  line.append(": ").append(what);
  errors_.push_back(std::move(line));
}

std::string ContentErrors::Quote(std::string_view name) { return "\"" + std::string(name) + "\""; }

// ---------------------------------------------------------------------------------------------
// Single values

namespace field_value {

// As in the other Parse overloads, `out` is written only on success, so a caller's default
// survives a bad value.
bool Parse(const json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  // Finite, and no larger than anything a game object can hold sensibly: a position, a force or
  // a mass beyond this only turns into infinities and NaNs further on.
  if (!std::isfinite(d) || std::fabs(d) > double(kMaxContentNumber)) return false;
  out = float(d);
  return true;
}

namespace {
// A whole number of the file as a signed 64-bit value, when it fits.
bool WholeNumber(const json& v, int64_t& out) {
  // Unsigned is tested first because the JSON library also reports unsigned values as integers,
  // and one above the signed 64-bit maximum would turn negative in the conversion below.
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    if (u > uint64_t(std::numeric_limits<int64_t>::max())) return false;
    out = int64_t(u);
    return true;
  }
  if (!v.is_number_integer()) return false;
  out = v.get<int64_t>();
  return true;
}

// Reads a list of minCount to maxCount numbers. maxCount must not exceed 4, the size of the local
// buffer. Entries the file leaves out keep what the caller put in `out`.
bool Floats(const json& v, size_t minCount, size_t maxCount, float* out) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
  float f[4];
  for (size_t i = 0; i < v.size(); ++i)
    if (!Parse(v[i], f[i])) return false;
  for (size_t i = 0; i < v.size(); ++i) out[i] = f[i];
  return true;
}
}  // namespace

bool Parse(const json& v, int& out) {
  int64_t n;
  // A value written as 3.0 is a floating-point number to the JSON library, so it is refused even
  // though it is whole.
  if (!WholeNumber(v, n) || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
  out = int(n);
  return true;
}

bool Parse(const json& v, uint32_t& out) {
  int64_t n;
  // Going through 64 bits lets -1 and 4294967296 be refused, where a direct conversion would wrap
  // them to 4294967295 and 0.
  if (!WholeNumber(v, n) || n < 0 || n > int64_t(std::numeric_limits<uint32_t>::max())) return false;
  out = uint32_t(n);
  return true;
}

bool Parse(const json& v, bool& out) {
  if (!v.is_boolean()) return false;
  out = v.get<bool>();
  return true;
}

bool Parse(const json& v, std::string& out) {
  if (!v.is_string()) return false;
  out = v.get<std::string>();
  return true;
}

bool Parse(const json& v, Color& out) {
  // Alpha starts at 1, so [1, 0, 0] reads as opaque red; Floats overwrites it only when a fourth
  // number is given.
  float f[4] = {0, 0, 0, 1};
  if (!Floats(v, 3, 4, f)) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

bool Parse(const json& v, Vec2& out) {
  float f[2];
  if (!Floats(v, 2, 2, f)) return false;
  out = {f[0], f[1]};
  return true;
}

bool Parse(const json& v, Vec3& out) {
  float f[3];
  if (!Floats(v, 3, 3, f)) return false;
  out = {f[0], f[1], f[2]};
  return true;
}

bool Parse(const json& v, Vec4& out) {
  float f[4];
  if (!Floats(v, 4, 4, f)) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

// These texts complete the "expected ..." message in Read, so a type read through it needs both a
// Parse overload and a text here.
template <>
const char* Expected<float>() {
  // The bounds are written out, while Parse tests kMaxContentNumber; a change to that constant
  // needs a change here.
  return "a number from -10000000 to 10000000";
}
template <>
const char* Expected<int>() {
  return "a whole number";
}
template <>
const char* Expected<uint32_t>() {
  return "a whole number from 0 to 4294967295";
}
template <>
const char* Expected<bool>() {
  return "true or false";
}
template <>
const char* Expected<std::string>() {
  return "a string";
}
template <>
const char* Expected<Color>() {
  return "a colour [r, g, b] or [r, g, b, a]";
}
template <>
const char* Expected<Vec2>() {
  return "[x, y]";
}
template <>
const char* Expected<Vec3>() {
  return "[x, y, z]";
}
template <>
const char* Expected<Vec4>() {
  return "[x, y, z, w]";
}

}  // namespace field_value

// ---------------------------------------------------------------------------------------------
// Making readers

FieldReader::FieldReader(const json& data, TemplateContext& context, const GameObject& owner)
    : data_(&data),
      errors_(&context),
      context_(&context),
      owner_(&owner),
      subject_(context.componentType().empty() ? std::string_view("object")
                                               : std::string_view(context.componentType())),
      type_(context.componentType()),
      resources_(context.resources()),
      scope_(&context.componentScope()) {}

// A reader for content outside a template: with no context or owner, errors use the given object
// path, and Object and Objects report any path they are given. Errors are counted in the reader's
// own scope, which readers made from it point to, so it must outlive them.
FieldReader::FieldReader(const json& data, ContentErrors& errors, std::string objectPath, std::string_view subject)
    : data_(&data), errors_(&errors), objectPath_(std::move(objectPath)), subject_(subject), scope_(&ownScope_) {}

// Makes a reader for a field or list entry below `parent`. The parent's full path becomes the base
// path, so messages name the whole chain, and unless ownScope is set, errors count towards the
// parent's scope as well.
FieldReader::FieldReader(const FieldReader& parent, const json* data, bool present, std::string_view key, size_t index,
                         bool ownScope, std::string_view subject)
    : data_(data),
      present_(present),
      errors_(parent.errors_),
      context_(parent.context_),
      owner_(parent.owner_),
      objectPath_(parent.objectPath_),
      basePath_(parent.FieldPath()),
      key_(key),
      index_(index),
      subject_(subject),
      type_(parent.type_),
      resources_(parent.resources_),
      scope_(ownScope ? &ownScope_ : parent.scope_) {}

const json& FieldReader::Absent() {
  // One shared null value stands for every absent field. Since null is not an object, Find returns
  // nothing on it, and readers can be chained over missing parts without null checks.
  static const json kAbsent;
  return kAbsent;
}

const json* FieldReader::Find(const char* key) const {
  if (!data_->is_object()) return nullptr;
  // Noted before the lookup, so asking for a key counts as reading it whatever its value turns out
  // to be.
  ReadWatch::Note(data_, key);
  auto it = data_->find(key);
  return it == data_->end() ? nullptr : &*it;
}

std::vector<std::string> FieldReader::Keys() const {
  // A null key marks the whole object as read, since the caller now sees all its names and Unread
  // has nothing left to tell.
  ReadWatch::Note(data_, nullptr);
  std::vector<std::string> keys;
  if (data_->is_object())
    for (auto it = data_->begin(); it != data_->end(); ++it) keys.push_back(it.key());
  return keys;
}

Resources* FieldReader::resources() const {
  if (resources_) return resources_;
  // Without resources from a context, those of the running engine are used; with no engine the
  // result is null and callers must handle that.
  Engine* e = Engine::Current();
  return e ? &e->resources() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Reporting

std::string FieldReader::FieldPath() const {
  // An empty key means this reader stands for the same field as its parent, as Own makes it, or
  // for the root, where the path is empty.
  if (key_.empty()) return basePath_;
  std::string path = basePath_.empty() ? ContentErrors::Quote(key_) : basePath_ + "." + ContentErrors::Quote(key_);
  // SIZE_MAX marks a reader that is not a list entry. Key materials at index 1 below body gives
  // "body"."materials"[1].
  if (index_ != SIZE_MAX) path += "[" + std::to_string(index_) + "]";
  return path;
}

std::string FieldReader::PathOf(const char* key) const {
  std::string path = FieldPath();
  // A null or empty key places the error on the reader's own field.
  if (!key || !*key) return path;
  return path.empty() ? ContentErrors::Quote(key) : path + "." + ContentErrors::Quote(key);
}

void FieldReader::Report(std::string fieldPath, std::string_view what, bool reject) {
  ++scope_->errors;
  if (reject) scope_->rejected = true;
  const std::string type(type_), subject(subject_);
  std::string note;
  // The note tells what the error costs. For type WheelCollider an error that rejects nothing adds
  // (WheelCollider), and a rejection of the component itself adds (WheelCollider left out). For
  // type MeshRenderer and subject material a rejection adds (MeshRenderer: the material is left
  // out).
  if (!reject) {
    note = type;
  } else if (subject == type) {
    note = type + " left out";
  } else {
    note = (type.empty() ? "" : type + ": ") + "the " + subject + " is left out";
  }
  std::string text(what);
  if (!note.empty()) text += " (" + note + ")";
  // A template entry's object path is only worked out for an error.
  errors_->Add(context_ && owner_ ? context_->PathOf(*owner_) : objectPath_, fieldPath, text);
}

void FieldReader::Error(const char* key, std::string_view what) { Report(PathOf(key), what, false); }

void FieldReader::Reject(const char* key, std::string_view what) { Report(PathOf(key), what, true); }

bool FieldReader::Missing(const char* key, Need need, const std::string& expected) {
  // Only a required field complains when absent. The result is false either way, so callers can
  // return it directly.
  if (need == Need::Required) Report(PathOf(key), "missing, expected " + expected, true);
  return false;
}

bool FieldReader::Bad(const char* key, Need need, const std::string& what) {
  // A wrong value is reported whatever the need, but an optional field does not reject its object,
  // which carries on with the default.
  Report(PathOf(key), what, need != Need::Optional);
  return false;
}

bool FieldReader::BadAt(const char* key, size_t index, Need need, const std::string& what) {
  Report(PathOf(key) + "[" + std::to_string(index) + "]", what, need != Need::Optional);
  return false;
}

std::string FieldReader::Shown(const json& v) {
  // Invalid UTF-8 is replaced, because the library's default is to throw, which would lose the
  // message being built.
  std::string text = v.dump(-1, ' ', false, json::error_handler_t::replace);
  // 57 bytes plus the three dots keep the text at 60.
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

std::string FieldReader::ChoiceText(const std::vector<std::string_view>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    // Three names come out as "a", "b" or "c", and two as "a" or "b".
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += ContentErrors::Quote(names[i]);
  }
  return text;
}

// ---------------------------------------------------------------------------------------------
// Typed reads

namespace {
std::string Number(double d) {
  char buf[32];
  // %g keeps six significant digits, so a limit of 0.5 prints as 0.5 and 10000000 as 1e+07.
  std::snprintf(buf, sizeof buf, "%g", d);
  return buf;
}
}  // namespace

// The path behind the typed reads below. It returns true only when `out` was written, so false
// covers both an absent field and a bad one; the scope's error count tells them apart.
template <class T>
bool FieldReader::Read(const char* key, T& out, Need need) {
  const json* v = Find(key);
  // The expected text is built only for a required field; Missing returns false, so the whole
  // expression is false in both cases.
  if (!v) return need == Need::Required && Missing(key, need, field_value::Expected<T>());
  T value{};
  if (!field_value::Parse(*v, value)) {
    if constexpr (std::is_same_v<T, int>) {
      // A whole number that failed to parse as int can only be too large or too small, so the
      // message says so; 3.5 falls through to the general one.
      if (v->is_number_integer()) return Bad(key, need, "expected a whole number, this one is out of range");
    }
    return Bad(key, need, std::string("expected ") + field_value::Expected<T>());
  }
  out = std::move(value);
  return true;
}

bool FieldReader::Float(const char* key, float& out, Need need) { return Read(key, out, need); }
bool FieldReader::Int(const char* key, int& out, Need need) { return Read(key, out, need); }
bool FieldReader::UInt(const char* key, uint32_t& out, Need need) { return Read(key, out, need); }
bool FieldReader::Bool(const char* key, bool& out, Need need) { return Read(key, out, need); }
bool FieldReader::String(const char* key, std::string& out, Need need) { return Read(key, out, need); }
bool FieldReader::Color(const char* key, rl::Color& out, Need need) { return Read(key, out, need); }
bool FieldReader::Vec2(const char* key, rl::Vec2& out, Need need) { return Read(key, out, need); }
bool FieldReader::Vec3(const char* key, rl::Vec3& out, Need need) { return Read(key, out, need); }
bool FieldReader::Vec4(const char* key, rl::Vec4& out, Need need) { return Read(key, out, need); }

bool FieldReader::Float(const char* key, float& out, float min, float max, Need need) {
  // Read into a local, so a value outside the limits leaves `out` unchanged. Both limits are
  // allowed values.
  float v = out;
  if (!Read(key, v, need)) return false;
  if (v < min || v > max) return Bad(key, need, "expected a number from " + Number(min) + " to " + Number(max));
  out = v;
  return true;
}

bool FieldReader::Int(const char* key, int& out, int min, int max, Need need) {
  int v = out;
  if (!Read(key, v, need)) return false;
  if (v < min || v > max)
    return Bad(key, need, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  out = v;
  return true;
}

bool FieldReader::Mask(const char* key, uint32_t& out, Need need) {
  const json* v = Find(key);
  constexpr const char* kExpected = "a whole number from -2147483648 to 4294967295 (bit n for layer n)";
  if (!v) return Missing(key, need, kExpected);
  uint32_t bits;
  int n;
  // Unsigned is tried first and takes everything from 0 to 4294967295; only negative numbers reach
  // the signed attempt. So 4294967295 and -1 both set all 32 bits, and -2147483648 sets bit 31
  // alone.
  if (field_value::Parse(*v, bits)) {
    out = bits;
  } else if (field_value::Parse(*v, n)) {
    out = uint32_t(n);  // two's complement: -1 is every bit
  } else {
    return Bad(key, need, std::string("expected ") + kExpected);
  }
  return true;
}

bool FieldReader::Euler(const char* key, Quat& out, Need need) {
  rl::Vec3 degrees;
  if (!Read(key, degrees, need)) return false;
  out = QuatFromEuler(degrees);
  return true;
}

// ---------------------------------------------------------------------------------------------
// References

GameObject* FieldReader::Object(const char* key, Need need) {
  const json* v = Find(key);
  if (!v) {
    Missing(key, need, "an object path");
    return nullptr;
  }
  // An explicit null says that there is no object, which is an error only where one is required.
  if (v->is_null()) {
    if (need == Need::Required) Bad(key, need, "expected an object path, got null");
    return nullptr;
  }
  if (!v->is_string()) {
    Bad(key, need, "expected an object path string");
    return nullptr;
  }
  // Paths are looked up through the template's context, so a reader without one, or whose context
  // has no root yet, cannot resolve them.
  if (!context_ || !context_->root()) {
    Bad(key, need, "object paths are only read in templates");
    return nullptr;
  }
  const std::string& path = v->get_ref<const std::string&>();
  GameObject* o = context_->Find(path);
  if (!o) Bad(key, need, "no object at path \"" + path + "\"");
  return o;
}

bool FieldReader::Objects(const char* key, std::vector<GameObject*>& out, size_t count, Need need) {
  const json* v = Find(key);
  // A count of 0 accepts a list of any length, including an empty one.
  const std::string expected =
      count ? "a list of " + std::to_string(count) + " object paths" : std::string("a list of object paths");
  if (!v) return need == Need::Required && Missing(key, need, expected);
  if (!v->is_array() || (count && v->size() != count)) return Bad(key, need, "expected " + expected);
  if (!context_ || !context_->root()) return Bad(key, need, "object paths are only read in templates");
  // Collected aside and moved over at the end, so `out` never holds half a list. The first bad
  // entry ends the read and is reported with its index.
  std::vector<GameObject*> objects;
  for (size_t i = 0; i < v->size(); ++i) {
    const json& p = (*v)[i];
    if (!p.is_string()) return BadAt(key, i, need, "expected an object path string");
    GameObject* o = context_->Find(p.get_ref<const std::string&>());
    if (!o) return BadAt(key, i, need, "no object at path \"" + p.get<std::string>() + "\"");
    objects.push_back(o);
  }
  out = std::move(objects);
  return true;
}

void FieldReader::EnabledFlag(Component& component) {
  // Starts from the present state, so a file without the field changes nothing.
  bool enabled = component.enabled();
  Bool("enabled", enabled);
  component.SetEnabled(enabled);
}

// ---------------------------------------------------------------------------------------------
// Nested objects and list entries

FieldReader FieldReader::Field(const char* key) {
  const json* v = Find(key);
  // An absent field is no error here; the reader returned is marked not present, and only a
  // required read through it reports something.
  return FieldReader(*this, v ? v : &Absent(), v != nullptr, key, SIZE_MAX, false, subject_);
}

FieldReader FieldReader::Section(const char* key, Need need) {
  const json* v = Find(key);
  if (!v) {
    Missing(key, need, "an object of fields");
  } else if (!v->is_object()) {
    Bad(key, need, "expected an object of fields {...}");
    // A value of the wrong kind is reported once and then treated as absent. Required fields read
    // from the returned section still report themselves as missing.
    v = nullptr;
  }
  return FieldReader(*this, v ? v : &Absent(), v != nullptr, key, SIZE_MAX, false, subject_);
}

FieldReader FieldReader::Item(const char* key, size_t index) {
  const json* v = Find(key);
  // An index past the end, or a value that is not a list, gives a reader over the absent value,
  // whose path still names the entry.
  const json* item = v && v->is_array() && index < v->size() ? &(*v)[index] : nullptr;
  return FieldReader(*this, item ? item : &Absent(), item != nullptr, key, index, false, subject_);
}

FieldReader FieldReader::Own(std::string_view subject) {
  // The reader is built directly in the caller's storage, which keeps its scope pointer aimed at
  // its own ownScope_. Errors read through it therefore do not reject the parent's object.
  return FieldReader(*this, data_, present_, {}, SIZE_MAX, true, subject);  // the same field, as a whole
}

// ---------------------------------------------------------------------------------------------
// 7. Watching which fields of an object were read

namespace {
// Top of a per-thread stack of watches linked through previous_, so files read on different
// threads do not mix.
thread_local ReadWatch* currentWatch = nullptr;
}  // namespace

// Watches must end in the reverse order of their creation, as local variables do, because the
// destructor puts back the previous one. The watched value must outlive the watch and stay at its
// address.
ReadWatch::ReadWatch(const json& watched) : watched_(&watched), previous_(currentWatch) { currentWatch = this; }

ReadWatch::~ReadWatch() { currentWatch = previous_; }

void ReadWatch::Note(const json* data, const char* key) {
  for (ReadWatch* w = currentWatch; w; w = w->previous_) {
    // Compared by address, so reads inside a nested object do not count for the outer one. The
    // loop goes through the whole stack, and every watch on the same object learns of the read.
    if (w->watched_ != data) continue;
    if (!key) {
      w->all_ = true;
    } else if (std::find(w->read_.begin(), w->read_.end(), key) == w->read_.end()) {
      w->read_.emplace_back(key);
    }
  }
}

std::vector<std::string> ReadWatch::Unread() const {
  std::vector<std::string> unread;
  if (all_ || !watched_->is_object()) return unread;
  // With keys radius and raduis in the file and only radius asked for, the result is raduis, which
  // is how a misspelt field shows up.
  for (auto it = watched_->begin(); it != watched_->end(); ++it)
    if (std::find(read_.begin(), read_.end(), it.key()) == read_.end()) unread.push_back(it.key());
  return unread;
}

}  // namespace rl
