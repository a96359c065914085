// render_json.cpp — JSON readers for colours, vectors and scalar fields.
#include "platform/render/render_json.h"

namespace rl {

using nlohmann::json;

// Converts JSON values into colours, vectors and scalars, checking the whole shape before the
// first write so that a rejected value leaves the caller's default intact. The ReadField overloads
// share ReadKey, which looks the key up and passes a found value to the reader for that type.
// Colour components are checked for being numbers, not for lying in 0..1.
bool ReadColor(const json& j, Color& out) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
  for (auto& v : j)
    if (!v.is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.f};
  return true;
}

bool ReadVec2(const json& j, Vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

bool ReadVec3(const json& j, Vec3& out) {
  if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  return true;
}

bool ReadFloat(const json& j, float& out) {
  if (!j.is_number()) return false;
  out = j.get<float>();
  return true;
}

namespace {
template <class T, class F>
bool ReadKey(const json& j, const char* key, T& out, F read) {
  // A parent that is not an object counts as lacking the key: the result is true and the default
  // stands.
  if (!j.is_object()) return true;
  auto it = j.find(key);
  if (it == j.end()) return true;
  // A key explicitly set to null is present, so it reaches the reader and fails there.
  return read(*it, out);
}
}  // namespace

bool ReadField(const json& j, const char* key, Color& out) { return ReadKey(j, key, out, ReadColor); }
bool ReadField(const json& j, const char* key, Vec2& out) { return ReadKey(j, key, out, ReadVec2); }
bool ReadField(const json& j, const char* key, Vec3& out) { return ReadKey(j, key, out, ReadVec3); }
bool ReadField(const json& j, const char* key, float& out) { return ReadKey(j, key, out, ReadFloat); }
bool ReadField(const json& j, const char* key, int& out) {
  return ReadKey(j, key, out, [](const json& v, int& o) {
    // The JSON number 2.0 is stored as floating point and is refused here, while ReadFloat accepts
    // both 2 and 2.0.
    if (!v.is_number_integer()) return false;
    o = v.get<int>();
    return true;
  });
}
bool ReadField(const json& j, const char* key, bool& out) {
  return ReadKey(j, key, out, [](const json& v, bool& o) {
    if (!v.is_boolean()) return false;
    o = v.get<bool>();
    return true;
  });
}

}  // namespace rl
