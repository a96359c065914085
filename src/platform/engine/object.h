// object.h — the base of game objects and components, and weak references to them.
//
// Every Object gets a process-unique instance id when created; ids are never reused.
// A Ref<T> holds an id, not an owning pointer: once the object is destroyed the
// reference reads as null, so state that outlives a scene (TheManager's car handles)
// can never reach a dead object.
#pragma once
#include <cstddef>
#include <cstdint>

namespace rl {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t instanceId() const { return id_; }

  // The live object with this id, or null once it is gone.
  static Object* FindById(uint64_t id);
  static size_t LiveCount();

 private:
  uint64_t id_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : id_(p ? p->instanceId() : 0), ptr_(p), base_(p) {}

  // The object, or null when unset or destroyed. (T may be an incomplete type here.)
  T* get() const {
    if (!id_) return nullptr;
    return Object::FindById(id_) == base_ ? ptr_ : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  void reset() {
    id_ = 0;
    ptr_ = nullptr;
    base_ = nullptr;
  }

 private:
  uint64_t id_ = 0;
  T* ptr_ = nullptr;
  const Object* base_ = nullptr;  // the same object seen as an Object, to check it is alive
};

}  // namespace rl
