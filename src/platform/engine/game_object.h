// game_object.h — a named node of a scene tree with a transform and components.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace rl {

class Scene;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Active flags: its own, and in the hierarchy (its own and every ancestor's).
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Scene* scene() const { return scene_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t i) const { return children_[i].get(); }
  // A descendant by name; "a/b" walks child names.
  GameObject* FindChild(std::string_view path) const;
  // A descendant at any depth with this name (depth-first, in child order).
  GameObject* FindDescendant(std::string_view name) const;
  bool IsDescendantOf(const GameObject* ancestor) const;

  // Moves this object under `newParent` (null: a root of its scene). With worldPositionStays
  // the world pose is kept, otherwise the local pose is.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  // Creates a child object.
  GameObject* CreateChild(std::string name);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (includeInactive || ch->activeSelf_)
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_)
      if (includeInactive || ch->activeSelf_) ch->GetComponentsInChildren(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Takes a component off at once, before it ever woke: a template entry that its content
  // rejected. False, and nothing changes, for a component that has woken (use Destroy).
  bool DiscardUnwoken(Component* component);

  // Calls the named operation on every component of this object.
  bool SendMessage(std::string_view operation);
  // Calls it on this object and every active descendant.
  void BroadcastMessage(std::string_view operation);

  // Destroyed (or under a destroyed ancestor), waiting for the end of the frame.
  bool destroyed() const { return destroyed_ || (parent_ && parent_->destroyed()); }

 private:
  friend class Scene;
  friend class Engine;
  friend class Component;
  void Attach(std::unique_ptr<Component> c);
  void SetSceneRecursive(Scene* scene);
  // Recomputes the cached hierarchy flag of the subtree and runs Awake/OnEnable or
  // OnDisable where it changed.
  void RefreshActive(bool parentActive);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  Transform transform_;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace rl
