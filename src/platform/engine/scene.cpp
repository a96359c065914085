/*
 * Keeps a scene's objects as an ownership tree and its components as a flat list of plain
 * pointers. The scene owns root objects, and each parent owns its children. Track and Untrack keep
 * the flat list in step through a slot number stored in each component, and CompactComponents
 * later closes the gaps.
 */
#include "platform/engine/scene.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace rl {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}
// Members are destroyed in reverse order, which would take the component lists before the roots.
// Clearing the roots here keeps those lists alive for any Untrack made while objects go down.
Scene::~Scene() { roots_.clear(); }

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = obj.get();
  raw->scene_ = this;
  if (parent) {
    raw->parent_ = parent;
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    // A child belongs to its parent's scene, even when CreateObject was called on another one.
    if (parent->scene_ != this) raw->scene_ = parent->scene_;
    parent->children_.push_back(std::move(obj));
  } else {
    AddRoot(std::move(obj));
  }
  return raw;
}

void Scene::AddRoot(std::unique_ptr<GameObject> obj) {
  obj->parent_ = nullptr;
  roots_.push_back(std::move(obj));
}

// Ownership passes to the caller, so dropping the result destroys the object. An object that is
// not a root gives null.
std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* obj) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == obj; });
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

static GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view name) {
  for (auto& o : list) {
    // Skips the object's whole subtree, not just the object.
    if (o->destroyed()) continue;
    if (o->name() == name) return o.get();
    if (auto* d = FindIn(o->children(), name)) return d;
  }
  return nullptr;
}

GameObject* Scene::Find(std::string_view name) const { return FindIn(roots_, name); }

static void CollectTag(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view tag,
                       std::vector<GameObject*>& out) {
  for (auto& o : list) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    if (o->tag() == tag) out.push_back(o.get());
    CollectTag(o->children(), tag, out);
  }
}

std::vector<GameObject*> Scene::FindObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  CollectTag(roots_, tag, out);
  return out;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  auto all = FindObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

// Registering twice has no effect. Order counts, because Invoke asks controllers in this order.
void Scene::RegisterController(Component* controller) {
  if (std::find(controllers_.begin(), controllers_.end(), controller) == controllers_.end())
    controllers_.push_back(controller);
}

bool Scene::Invoke(std::string_view operation) {
  for (size_t i = 0; i < controllers_.size(); ++i) {
    Component* c = controllers_[i];
    // The first match decides the result: if its own Invoke gives false, no later controller is
    // tried.
    if (c && !c->destroyed_ && c->HasOperation(operation)) return c->Invoke(operation);
  }
  return false;
}

void Scene::Track(Component* c) {
  c->sceneSlot_ = components_.size();
  components_.push_back(c);
}

void Scene::Untrack(Component* c) {
  // The slot is checked against the pointer, so untracking twice or without Track leaves the list
  // alone.
  if (c->sceneSlot_ < components_.size() && components_[c->sceneSlot_] == c) {
    components_[c->sceneSlot_] = nullptr;  // compacted at the end of the frame; walks skip nulls
    c->sceneSlot_ = SIZE_MAX;
    needsCompact_ = true;
  }
  auto ct = std::find(controllers_.begin(), controllers_.end(), c);
  if (ct != controllers_.end()) controllers_.erase(ct);
}

void Scene::CompactComponents() {
  if (!needsCompact_) return;
  components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
  // Slots must be renumbered after the gaps close: in [a, null, b], b moves from slot 2 to 1, and
  // a stale number would make Untrack miss it.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->sceneSlot_ = i;
  needsCompact_ = false;
}

static size_t CountObjects(const std::vector<std::unique_ptr<GameObject>>& list) {
  size_t n = 0;
  // Counts inactive objects too, and those marked destroyed that are still in the tree.
  for (auto& o : list) n += 1 + CountObjects(o->children());
  return n;
}

size_t Scene::objectCount() const { return CountObjects(roots_); }

}  // namespace rl
