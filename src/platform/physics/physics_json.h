// physics_json.h — reading component fields from template JSON (internal to physics/).
// Each reader leaves the field unchanged when the key is missing; a key of the wrong kind
// throws, which the template loader reports with the file, object and component.
#pragma once
#include <nlohmann/json.hpp>

#include "platform/engine/math.h"

namespace rl::physics_json {

inline void Read(const nlohmann::json& j, const char* key, float& out) {
  if (auto it = j.find(key); it != j.end()) out = it->get<float>();
}
inline void Read(const nlohmann::json& j, const char* key, bool& out) {
  if (auto it = j.find(key); it != j.end()) out = it->get<bool>();
}
inline void Read(const nlohmann::json& j, const char* key, int& out) {
  if (auto it = j.find(key); it != j.end()) out = it->get<int>();
}
inline void Read(const nlohmann::json& j, const char* key, uint32_t& out) {
  if (auto it = j.find(key); it != j.end()) out = it->get<uint32_t>();
}
inline Vec3 ToVec3(const nlohmann::json& v) {
  if (!v.is_array() || v.size() != 3) throw nlohmann::json::type_error::create(302, "expected [x, y, z]", &v);
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}
inline void Read(const nlohmann::json& j, const char* key, Vec3& out) {
  if (auto it = j.find(key); it != j.end()) out = ToVec3(*it);
}

}  // namespace rl::physics_json
