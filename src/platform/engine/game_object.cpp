/*
 * Keeps a tree of game objects consistent while they are moved, switched on and off, and
 * destroyed. A parent's children_ owns its children and a root belongs to its scene, so a move
 * hands over the unique_ptr. Each object caches scene_ and activeInHierarchy_, which are pushed
 * down the subtree when a parent changes. Components are tracked by the scene before the Engine
 * wakes them.
 */
#include "platform/engine/game_object.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

namespace rl {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

// Implicit destruction would run the other way round: components_ is declared after children_, so
// it would go first.
GameObject::~GameObject() {
  // Children first, then components, so that nothing sees a half-gone parent.
  children_.clear();
  components_.clear();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A root counts as having an active parent. Under an inactive parent only activeSelf_ changes:
  // the hierarchy flag stays false and no callback runs.
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  const bool changed = now != activeInHierarchy_;
  activeInHierarchy_ = now;
  if (changed && scene_ && !Engine::Get().constructing()) {
    // Indexed, because a callback that attaches a component may reallocate the vector and would
    // invalidate iterators.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->destroyed_) continue;
      if (now) {
        Engine::Get().Awaken(c);
      } else {
        c->StopAllSequences();
        if (c->enabledCalled_) {
          c->enabledCalled_ = false;
          c->OnDisable();
        }
      }
    }
  }
  // A parent's flip changes every descendant; otherwise descendants keep their state.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(now);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->gameObject_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (scene_) {
    scene_->Track(raw);
    if (activeInHierarchy_ && !Engine::Get().constructing()) Engine::Get().Awaken(raw);
  }
}

bool GameObject::DiscardUnwoken(Component* component) {
  auto it = std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.get() == component; });
  if (it == components_.end() || component->awoken_) return false;
  // Untracked while the pointer is still live, since the erase below destroys the component.
  if (scene_) scene_->Untrack(component);
  components_.erase(it);
  return true;
}

void GameObject::SetSceneRecursive(Scene* scene) {
  if (scene_ != scene) {
    for (auto& c : components_) {
      if (scene_) scene_->Untrack(c.get());
      if (scene) scene->Track(c.get());
    }
    scene_ = scene;
  }
  for (auto& ch : children_) ch->SetSceneRecursive(scene);
}

// "a/b" takes segment "a", then "b", and stops once the path is empty; a path that starts empty
// gives this object itself. Each step settles on the first living child of that name and does not
// go back to try a namesake.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view seg = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& ch : cur->children_)
      if (!ch->destroyed_ && ch->name_ == seg) {
        next = ch.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

// A match deep under the first child wins over a direct second child.
GameObject* GameObject::FindDescendant(std::string_view name) const {
  for (auto& ch : children_) {
    if (ch->destroyed_) continue;
    if (ch->name_ == name) return ch.get();
    if (auto* d = ch->FindDescendant(name)) return d;
  }
  return nullptr;
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent == this || (newParent && newParent->IsDescendantOf(this))) {
    LogError("SetParent: \"" + name_ + "\" cannot become a child of itself or of its own descendant");
    return;
  }
  // Read while the old parent still applies, since the same local pose means another world pose
  // under the new one.
  const Vec3 worldPos = transform_.position();
  const Quat worldRot = transform_.rotation();
  const Vec3 worldScale = transform_.lossyScale();

  // Owns the object between the two lists; erasing its slot without this would delete the object
  // mid-call.
  std::unique_ptr<GameObject> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
    self = std::move(*it);
    siblings.erase(it);
  } else if (scene_) {
    self = scene_->TakeRoot(this);
  } else {
    LogError("SetParent: \"" + name_ + "\" is not owned by a scene or parent");
    return;
  }
  parent_ = newParent;
  transform_.MarkChanged();
  Scene* targetScene = newParent ? newParent->scene_ : scene_;
  if (newParent) {
    newParent->children_.push_back(std::move(self));
  } else {
    targetScene->AddRoot(std::move(self));
  }
  SetSceneRecursive(targetScene);
  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
    const Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3(1);
    // World scale 4 under a parent scale of 2 gives local 2; the floor of 1e-6 keeps a zero parent
    // scale from dividing by zero.
    transform_.SetLocalScale(worldScale / glm::max(ps, Vec3(1e-6f)));
  }
  // Last, so callbacks find the object already in its new place.
  RefreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

GameObject* GameObject::CreateChild(std::string name) {
  if (scene_) return scene_->CreateObject(std::move(name), this);
  auto obj = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = obj.get();
  raw->parent_ = this;
  raw->activeInHierarchy_ = activeInHierarchy_;
  children_.push_back(std::move(obj));
  return raw;
}

bool GameObject::SendMessage(std::string_view operation) {
  bool any = false;
  for (size_t i = 0; i < components_.size(); ++i)
    if (!components_[i]->destroyed_ && components_[i]->Invoke(operation)) any = true;
  return any;
}

void GameObject::BroadcastMessage(std::string_view operation) {
  // Nothing below an inactive object can be active, so the whole subtree is skipped.
  if (!activeInHierarchy_) return;
  SendMessage(operation);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->BroadcastMessage(operation);
}

}  // namespace rl
