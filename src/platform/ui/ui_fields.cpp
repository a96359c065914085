// ui_fields.cpp — tween curves and UI actions from template fields.
#include "platform/ui/ui_fields.h"

namespace rl {

using nlohmann::json;

namespace {
// Takes a list in which each key has two or four numbers. The keys go into a local vector first,
// so any bad key returns false with `out` untouched. An empty list passes and gives no keys.
bool ParseKeys(const json& v, std::vector<CurveKey>& out) {
  if (!v.is_array()) return false;
  std::vector<CurveKey> keys;
  for (const json& k : v) {
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) return false;
    // The size test above keeps the index within these four floats. A two-number key leaves f[2]
    // and f[3] unset, and they are not read in that case.
    float f[4];
    for (size_t i = 0; i < k.size(); ++i)
      if (!field_value::Parse(k[i], f[i])) return false;
    CurveKey key{f[0], f[1], {}, {}};
    if (k.size() == 4) {
      key.inTangent = f[2];
      key.outTangent = f[3];
    }
    keys.push_back(key);
  }
  out = std::move(keys);
  return true;
}
}  // namespace

bool ReadCurve(FieldReader& r, const char* key, Curve& out, Need need) {
  std::vector<CurveKey> keys;
  if (!r.Value(key, keys, ParseKeys, "each key as [time, value] or [time, value, inTangent, outTangent], in a list",
               need))
    return false;
  out = Curve(std::move(keys));
  return true;
}

bool ReadActions(FieldReader& r, const char* key, std::vector<UiAction>& out, Need need) {
  const json* v = r.Find(key);
  if (!v) {
    if (need == Need::Required) r.Reject(key, "missing, expected a list of {\"target\", \"operation\"} entries");
    return false;
  }
  auto bad = [&](const char* what) {
    need != Need::Optional ? r.Reject(key, what) : r.Error(key, what);
    return false;
  };
  if (!v->is_array()) return bad("expected a list of {\"target\", \"operation\"} entries");
  // The whole list is checked before any action is built, so one malformed entry fails the read.
  // `contains` has to come before `[]`, because a const json may not be indexed by a missing key.
  for (const json& a : *v)
    if (!a.is_object() || !a.contains("operation") || !a["operation"].is_string())
      return bad("each entry needs an \"operation\" name");
  std::vector<UiAction> actions;
  for (size_t i = 0; i < v->size(); ++i) {
    FieldReader entry = r.Item(key, i);
    GameObject* target = nullptr;
    if (entry.Has("target")) {
      target = entry.Object("target");
      // A target written as null is kept as an action without one; only a named target that was
      // not found drops its entry.
      if (!target && !entry.data()["target"].is_null()) continue;  // reported by Object
    }
    actions.emplace_back(target, entry.data()["operation"].get<std::string>());
  }
  out = std::move(actions);
  return true;
}

}  // namespace rl
