// vehicle_damage.cpp — what a hit does to the car: the impact reading, the dents in the body
// meshes and the repair. Owns: ResolveImpact, DentBody, RepairBody.
//
// An impact is the largest change of the body's velocity, against the fastest of the last
// steps before the contact began, over the few steps after it (the solver may take more than
// one step to stop the car, and every callback of the contact has its say meanwhile). Above
// dentMinKmh it pushes the body's vertices in around the contact point, along the contact
// normal, deeper and wider the harder the hit, never more than maxDent from their shape.
// Meshes are shared between every car built from a template: the first dent gives the
// renderer a private copy, and the repair hands the shared mesh back.
#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_dent.h"
#include "platform/render/mesh_renderer.h"

namespace rl {
namespace {

// True when `object` or one of its ancestors up to (not including) `root` carries a wheel.
bool UnderWheel(const GameObject* object, const GameObject* root) {
  for (const GameObject* o = object; o && o != root; o = o->parent())
    if (o->GetComponent<WheelCollider>()) return true;
  return false;
}

std::shared_ptr<Mesh> CopyOf(const Mesh& m) {
  auto copy = std::make_shared<Mesh>(m.name() + " (dented)");
  copy->positions = m.positions;
  copy->normals = m.normals;
  copy->uvs = m.uvs;
  copy->colors = m.colors;
  copy->indices = m.indices;
  copy->submeshes = m.submeshes;
  copy->MarkChanged();
  return copy;
}

}  // namespace

void VehicleController::ResolveImpact() {
  if (!pending_.any) return;
  Rigidbody* rb = rigidbody();
  if (!rb) {
    pending_ = PendingContact{};
    return;
  }
  pending_.strengthKmh = std::max(pending_.strengthKmh, glm::length(rb->velocity() - pending_.before) * 3.6f);
  if (--pending_.stepsLeft > 0) return;
  const PendingContact hit = pending_;
  pending_ = PendingContact{};
  readings_.damage += hit.strengthKmh * damageMultiplier;
  impact_.serial += 1;
  impact_.strengthKmh = hit.strengthKmh;
  impact_.point = hit.point;
  impact_.normal = hit.normal;
  impact_.other = hit.other;
  if (hit.strengthKmh >= dentMinKmh && glm::dot(hit.normal, hit.normal) > 0.5f)
    DentBody(hit.point, hit.normal, hit.strengthKmh);
}

Vec3 VehicleController::velocityBeforeHit() const {
  Vec3 fastest = readings_.recentVelocities[0];
  for (const Vec3& v : readings_.recentVelocities)
    if (glm::dot(v, v) > glm::dot(fastest, fastest)) fastest = v;
  return fastest;
}

void VehicleController::DentBody(const Vec3& worldPoint, const Vec3& direction, float impactKmh) {
  GameObject* car = gameObject();
  if (!car || impactKmh < dentMinKmh) return;
  const float len = glm::length(direction);
  if (!(len > 1e-6f)) return;
  const Vec3 dir = direction / len;
  const float depth = std::min((impactKmh - dentMinKmh) * dentDepthPerKmh, maxDent);
  const float radius = dentRadius * (0.5f + 0.5f * std::clamp(impactKmh / dentFullKmh, 0.f, 1.f));
  std::vector<MeshRenderer*> renderers;
  car->GetComponentsInChildren(renderers);
  for (MeshRenderer* r : renderers) {
    if (!r->mesh || r->mesh->positions.empty() || UnderWheel(r->gameObject(), car)) continue;
    const Transform& t = r->transform();
    // The mesh's own space: dent sizes shrink by the renderer's scale.
    const Vec3 s = t.lossyScale();
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z), 1e-4f});
    const Vec3 local = t.InverseTransformPoint(worldPoint);
    const float localRadius = radius / scale;
    const Bounds& b = r->mesh->bounds();
    if (b.empty() || local.x < b.min.x - localRadius || local.y < b.min.y - localRadius ||
        local.z < b.min.z - localRadius || local.x > b.max.x + localRadius || local.y > b.max.y + localRadius ||
        local.z > b.max.z + localRadius)
      continue;
    const Vec3 push = glm::inverse(t.rotation()) * dir * (depth / scale);
    auto it = std::find_if(dents_.begin(), dents_.end(), [&](const Dent& d) { return d.renderer.get() == r; });
    if (it == dents_.end()) {
      dents_.push_back(Dent{r, r->mesh});
      it = dents_.end() - 1;
      r->mesh = CopyOf(*it->original);
    }
    const DentResult d = DentMesh(*r->mesh, *it->original, local, push, localRadius, maxDent / scale);
    deepestDent_ = std::max(deepestDent_, d.deepest * scale);
  }
}

void VehicleController::RepairBody() {
  for (Dent& d : dents_)
    if (MeshRenderer* r = d.renderer.get()) r->mesh = d.original;
  dents_.clear();
  deepestDent_ = 0;
  readings_.damage = 0;
}

}  // namespace rl
