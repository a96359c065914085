/*
 * Works out world poses lazily from local ones. A changed local value reaches MarkChanged, which
 * dirties the subtree; the next read goes through Refresh and Recompute, up the parents as far as
 * the first clean one. World setters convert to the parent's space and then use the local setters.
 */
#include "platform/engine/transform.h"

#include "platform/engine/game_object.h"

namespace rl {

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Mat4 Transform::localMatrix() const {
  Mat4 m = glm::translate(Mat4(1), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

void Transform::MarkChanged() {
  // A dirty transform's descendants are dirty already.
  if (dirty_) return;
  dirty_ = true;
  // Counts only steps from clean to dirty: two moves with no read between them add 1.
  // worldVersion() refreshes first, so a later change counts again.
  ++version_;
  for (const auto& child : owner_->children()) child->transform().MarkChanged();
}

void Transform::Recompute() const {
  if (const Transform* p = parent()) {
    p->Refresh();
    world_ = p->world_ * localMatrix();
    worldRotation_ = p->worldRotation_ * localRotation_;
    worldScale_ = p->worldScale_ * localScale_;
  } else {
    world_ = localMatrix();
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  dirty_ = false;
}

Vec3 Transform::position() const {
  Refresh();
  return Vec3(world_[3]);
}

Quat Transform::rotation() const {
  Refresh();
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  Refresh();
  return worldScale_;
}

void Transform::SetPosition(const Vec3& world) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quat& world) {
  const Transform* p = parent();
  // With the parent at 90 degrees of yaw, a world yaw of 120 becomes a local 30.
  SetLocalRotation(p ? glm::normalize(glm::inverse(p->rotation()) * world) : world);
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocalMatrix() * Vec4(world, 1)); }

}  // namespace rl
