// json_fields.h — small readers for template fields: colours as [r, g, b, a] arrays.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/color.h"

namespace redline {

// A colour field written as [r, g, b] or [r, g, b, a]; `fallback` when absent.
inline rl::Color ReadColor(const nlohmann::json& data, const char* key, rl::Color fallback) {
  auto it = data.find(key);
  if (it == data.end() || !it->is_array() || (it->size() != 3 && it->size() != 4)) return fallback;
  const auto& a = *it;
  return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>(), a.size() == 4 ? a[3].get<float>() : 1.f};
}

}  // namespace redline
