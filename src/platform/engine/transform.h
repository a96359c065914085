// transform.h — the pose of a game object: local position, rotation and scale under its parent.
//
// World values (matrix, position, rotation, scale) are kept once worked out: a change of a local
// pose, or of the parent, marks the transform and everything under it as changed, and the next
// question works them out again from the parent's. worldVersion() tells observers (static
// colliders, caches) whether the world pose may have changed since they last looked.
#pragma once
#include <cstdint>

#include "platform/engine/math.h"

namespace rl {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const;

  // Local pose, relative to the parent (metres, unit quaternion, factors).
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    MarkChanged();
  }
  void SetLocalRotation(const Quat& q) {
    if (q == localRotation_) return;
    localRotation_ = q;
    MarkChanged();
  }
  void SetLocalScale(const Vec3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    MarkChanged();
  }
  Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

  // World pose.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(const Vec3& world);
  void SetRotation(const Quat& world);
  Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

  Mat4 localMatrix() const;
  const Mat4& localToWorldMatrix() const {
    Refresh();
    return world_;
  }
  Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }

  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

  void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }

  // A number that changes whenever the world pose may have changed (a local pose set to a new
  // value here or on an ancestor, or a new parent). Equal numbers: the same world pose.
  uint64_t worldVersion() const {
    Refresh();
    return version_;
  }
  // Marks the world values of this transform and its descendants as to be worked out again
  // (the object's parent changed); the setters do this themselves.
  void MarkChanged();

 private:
  void Refresh() const {
    if (dirty_) Recompute();
  }
  void Recompute() const;

  GameObject* owner_;
  // Cached world values; while dirty_ is set, so is every descendant's.
  mutable Mat4 world_{1};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable Vec3 worldScale_{1, 1, 1};
  mutable bool dirty_ = true;
  uint64_t version_ = 1;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace rl
