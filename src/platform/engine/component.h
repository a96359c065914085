// component.h — behaviour attached to a game object.
//
// Lifecycle, in the order the engine calls it (see engine.h for the frame order):
//   Awake      once, when the component exists on an object that is active in the hierarchy
//   OnEnable   each time it becomes enabled and active
//   Start      once, at the start of the first frame in which it is enabled and active
//   FixedUpdate each physics step (50 Hz of game time)
//   Update, LateUpdate  each frame
//   OnTriggerEnter/Exit, OnCollisionEnter  after the physics step that found the contact
//   OnDisable  each time it stops being enabled and active
//   OnDestroy  once, at the end of the frame in which it (or its object) was destroyed
// Components that never reach Awake (their object was never active) get no OnDestroy.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/sequence.h"

#include <nlohmann/json_fwd.hpp>

namespace rl {

class GameObject;
class Transform;
class Engine;
class TemplateContext;

// What a trigger or collision callback is told about the other party.
struct Contact {
  GameObject* other = nullptr;
  std::string otherTag;
  // Collisions only: the deepest touching point (world, m) and the contact normal pointing
  // from the other party into the one told (unit; zero for triggers).
  Vec3 point{0};
  Vec3 normal{0};
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  Engine& engine() const;

  // Destroyed, or on a destroyed object, waiting for the end of the frame.
  bool destroyed() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Timed sequences owned by this component; they stop when it is disabled with its
  // object, or destroyed.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(SequenceHandle handle);
  void StopAllSequences();

  // Operations callable by name (buttons, world triggers, the scenario runner), declared by the
  // component in tables (ExposeAll, below).
  // Runs the named operation if this component has it; returns whether it did.
  bool Invoke(std::string_view name);
  bool HasOperation(std::string_view name) const;
  const std::vector<std::pair<std::string, std::function<void()>>>& operations() const { return operations_; }

  // Fields from a template file, read with a FieldReader (field_reader.h) over `data` and
  // `context`: a required field that is missing or wrong leaves this component out of its object.
  virtual void Load(const nlohmann::json& data, TemplateContext& context) {}

 protected:
  // One row of a component's operation table: the name and what it runs, either a
  // parameterless member function or, for a row that passes arguments, a function of the
  // component (a lambda without captures: `[](Panel& p) { p.Step(1); }`).
  template <class Self>
  struct Operation {
    Operation(const char* name, void (Self::*method)()) : name(name), method(method) {}
    template <class F>
    requires std::is_convertible_v<F, void (*)(Self&)> Operation(const char* name, F function)
        : name(name), function(function) {}
    const char* name;
    void (Self::*method)() = nullptr;
    void (*function)(Self&) = nullptr;
  };

  // Declares the operations of `self` (this component, as its own class), one table per concern:
  //   ExposeAll(this, {{"Open", &Panel::Open}, {"Next", [](Panel& p) { p.Step(1); }}});
  // A name declared again replaces the earlier row.
  template <class Self>
  void ExposeAll(Self* self, std::initializer_list<Operation<std::type_identity_t<Self>>> table) {
    for (const auto& row : table) {
      if (row.method) AddOperation(row.name, [self, method = row.method] { (self->*method)(); });
      else AddOperation(row.name, [self, function = row.function] { function(*self); });
    }
  }
  // A numbered family: `prefix`0 … `prefix`(count-1), each running method(i).
  template <class Self, class Index>
  void ExposeNumbered(Self* self, std::string_view prefix, Index count, void (Self::*method)(Index)) {
    for (Index i = 0; i < count; ++i)
      AddOperation(std::string(prefix) + std::to_string(i), [self, method, i] { (self->*method)(i); });
  }
  // The primitive under both, for names made at run time (test doubles).
  void AddOperation(std::string name, std::function<void()> operation);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 public:
  virtual void OnTriggerEnter(const Contact& other) {}
  virtual void OnTriggerExit(const Contact& other) {}
  virtual void OnCollisionEnter(const Contact& other) {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  bool destroyedCalled_ = false;
  size_t sceneSlot_ = SIZE_MAX;  // index in its scene's component list
  std::vector<std::pair<std::string, std::function<void()>>> operations_;
};

}  // namespace rl
