// render_json.h — small readers for the JSON values render content uses (colours, vectors).
// Each returns false and leaves `out` alone when the value has the wrong shape, so callers keep
// their defaults and report the field.
#pragma once
#include <nlohmann/json.hpp>

#include "platform/engine/color.h"
#include "platform/engine/math.h"

namespace rl {

// [r, g, b] or [r, g, b, a], components 0..1 (alpha 1 when left out).
bool ReadColor(const nlohmann::json& j, Color& out);
// [x, y].
bool ReadVec2(const nlohmann::json& j, Vec2& out);
// [x, y, z].
bool ReadVec3(const nlohmann::json& j, Vec3& out);
// A number.
bool ReadFloat(const nlohmann::json& j, float& out);

// Reads `key` of object `j` into `out` when present. Returns false only when the key is there
// but of the wrong shape (a content error); a missing key is fine.
bool ReadField(const nlohmann::json& j, const char* key, Color& out);
bool ReadField(const nlohmann::json& j, const char* key, Vec2& out);
bool ReadField(const nlohmann::json& j, const char* key, Vec3& out);
bool ReadField(const nlohmann::json& j, const char* key, float& out);
bool ReadField(const nlohmann::json& j, const char* key, int& out);
bool ReadField(const nlohmann::json& j, const char* key, bool& out);

}  // namespace rl
