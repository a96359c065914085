#include "platform/engine/object.h"

#include <unordered_map>

namespace rl {
namespace {
// All objects live on the main thread; the registry is not locked.
std::unordered_map<uint64_t, Object*>& Registry() {
  static std::unordered_map<uint64_t, Object*> registry;
  return registry;
}
uint64_t g_nextId = 1;
}  // namespace

Object::Object() : id_(g_nextId++) { Registry().emplace(id_, this); }
Object::~Object() { Registry().erase(id_); }

Object* Object::FindById(uint64_t id) {
  auto& r = Registry();
  auto it = r.find(id);
  return it == r.end() ? nullptr : it->second;
}
size_t Object::LiveCount() { return Registry().size(); }

}  // namespace rl
