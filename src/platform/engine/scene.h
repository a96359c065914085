// scene.h — one loaded scene: a forest of game objects and the components on them.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"

namespace rl {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine& engine() const { return engine_; }

  // Creates an object; with a parent it becomes that parent's child.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  // First object with this name, active or not, depth-first in creation order; skips
  // objects being destroyed.
  GameObject* Find(std::string_view name) const;
  // Active objects with this tag, in creation order.
  std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
  GameObject* FindWithTag(std::string_view tag) const;
  template <class T>
  T* FindComponent() const {
    for (Component* c : components_)
      if (c)
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }

  // Controllers answer operations called by name on the scene.
  void RegisterController(Component* controller);
  // Runs the named operation on the first controller that has it; false if none did.
  bool Invoke(std::string_view operation);
  const std::vector<Component*>& controllers() const { return controllers_; }

  size_t objectCount() const;
  const std::vector<Component*>& components() const { return components_; }

 private:
  friend class GameObject;
  friend class Engine;
  void AddRoot(std::unique_ptr<GameObject> obj);
  std::unique_ptr<GameObject> TakeRoot(GameObject* obj);
  void Track(Component* c);
  void Untrack(Component* c);
  void CompactComponents();

  Engine& engine_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> components_;  // every component in the scene, in creation order
  std::vector<Component*> controllers_;
  bool needsCompact_ = false;
};

}  // namespace rl
