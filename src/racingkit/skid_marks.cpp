// skid_marks.cpp — a ring buffer of skid-mark quads in one mesh.
#include "racingkit/skid_marks.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/engine/field_reader.h"

namespace redline::racingkit {

// Keeps skid marks as a fixed ring of quads in one mesh. Awake allocates all the slots,
// AddSkidMark fills the next one and returns its index, and the caller passes that index back as
// lastIndex to extend the trail. LateUpdate then reports the frame's changes to the mesh. Until
// Awake has sized the ring, AddSkidMark returns -1.
void SkidMarks::Awake() {
  maxMarks = std::clamp(maxMarks, 1, kMaxMarksLimit);
  points_.assign(size_t(maxMarks), Point{});
  mesh_ = std::make_shared<rl::Mesh>("SkidMarks");
  const size_t n = size_t(maxMarks);
  mesh_->positions.assign(n * 4, rl::Vec3(0));
  mesh_->normals.assign(n * 4, rl::Vec3(0, 1, 0));
  mesh_->uvs.assign(n * 4, rl::Vec2(0));
  mesh_->colors.assign(n * 4, rl::Color{1, 1, 1, 0});
  mesh_->indices.assign(n * 6, 0);
  for (size_t i = 0; i < n; ++i) {
    const uint32_t b = uint32_t(i * 4);
    // Corners b and b+1 lie at the trail's previous point, b+2 and b+3 at the new one. Slot 2
    // starts at vertex 8, giving triangles 8, 10, 9 and 9, 10, 11.
    const uint32_t quad[6] = {b, b + 2, b + 1, b + 1, b + 2, b + 3};
    std::copy(quad, quad + 6, mesh_->indices.begin() + long(i * 6));
    mesh_->uvs[i * 4 + 1] = {1, 0};
    mesh_->uvs[i * 4 + 2] = {0, 1};
    mesh_->uvs[i * 4 + 3] = {1, 1};
  }
  mesh_->MarkChanged();
  auto* renderer = gameObject()->GetComponent<rl::MeshRenderer>();
  if (!renderer) renderer = gameObject()->AddComponent<rl::MeshRenderer>();
  renderer->mesh = mesh_;
  renderer->castShadows = false;
  renderer->receiveShadows = false;
}

int SkidMarks::AddSkidMark(const rl::Vec3& point, const rl::Vec3& normal, float opacity, int lastIndex) {
  if (points_.empty()) return -1;
  const rl::Vec3 pos = point + normal * groundOffset;
  if (lastIndex >= 0 && size_t(lastIndex) < points_.size()) {
    const Point& last = points_[size_t(lastIndex)];
    const rl::Vec3 along = pos - last.position;
    const float len = glm::length(along);
    if (len < minDistance) return lastIndex;  // too short a step: keep the trail's end
    // Points across the trail in the ground plane, half a width long: a markWidth of 0.3 puts the
    // edges 0.15 either side of pos.
    rl::Vec3 side = glm::cross(normal, along / len) * (markWidth * 0.5f);
    const size_t i = next_;
    points_[i] = {pos, normal, side, std::clamp(opacity, 0.f, 1.f)};
    // The near edge takes the previous point's opacity, so neighbouring quads meet without a step
    // in shade.
    const rl::Color c0{1, 1, 1, last.opacity}, c1{1, 1, 1, points_[i].opacity};
    mesh_->positions[i * 4 + 0] = last.position - last.side;
    mesh_->positions[i * 4 + 1] = last.position + last.side;
    mesh_->positions[i * 4 + 2] = pos - side;
    mesh_->positions[i * 4 + 3] = pos + side;
    for (int k = 0; k < 4; ++k) mesh_->normals[i * 4 + size_t(k)] = normal;
    mesh_->colors[i * 4 + 0] = mesh_->colors[i * 4 + 1] = c0;
    mesh_->colors[i * 4 + 2] = mesh_->colors[i * 4 + 3] = c1;
    next_ = (next_ + 1) % points_.size();
    count_ = std::min(count_ + 1, points_.size());
    dirty_ = true;
    return int(i);
  }
  // A new trail: only its starting point (no quad yet).
  const size_t i = next_;
  // The zero side makes the trail's first quad start as a point and widen to full width at its
  // second mark.
  points_[i] = {pos, normal, rl::Vec3(0), std::clamp(opacity, 0.f, 1.f)};
  // The slot's old quad goes.
  for (int k = 0; k < 4; ++k) mesh_->colors[i * 4 + size_t(k)] = {1, 1, 1, 0};
  for (int k = 0; k < 4; ++k) mesh_->positions[i * 4 + size_t(k)] = pos;
  next_ = (next_ + 1) % points_.size();
  dirty_ = true;
  return int(i);
}

void SkidMarks::LateUpdate() {
  // Several marks added in one frame cost a single mesh update, and frames without new marks cost
  // none.
  if (!dirty_ || !mesh_) return;
  mesh_->MarkChanged();
  dirty_ = false;
}

void SkidMarks::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader r(data, context, *gameObject());
  r.Int("maxMarks", maxMarks, 1, kMaxMarksLimit);
  r.Float("markWidth", markWidth);
  r.Float("groundOffset", groundOffset);
  r.Float("minDistance", minDistance);
}

}  // namespace redline::racingkit
