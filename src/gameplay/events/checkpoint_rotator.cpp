/*
 * Turns the gate to the camera's heading and pulses its panel. Awake stores the panel's resting
 * scale, which Update multiplies while the countdown set by Pass runs down. SetColor works apart
 * from both, on the meshes' materials.
 */
#include "gameplay/events/checkpoint_rotator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/the_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/templates.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace redline {

void CheckpointRotator::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  ct = f.Object("ct");
  mainSprite = f.Object("mainSprite");
  panelObject = f.Object("panelObject");
}

void CheckpointRotator::Awake() {
  if (rl::GameObject* p = panelObject.get()) panelScale_ = p->transform().localScale();
}

void CheckpointRotator::SetColor(const rl::Color& color) {
  color_ = color;
  rl::GameObject* sprite = mainSprite.get();
  if (!sprite) return;
  std::vector<rl::MeshRenderer*> renderers;
  sprite->GetComponentsInChildren(renderers, /*includeInactive=*/true);
  for (rl::MeshRenderer* r : renderers) {
    if (r->materials.empty()) continue;
    // Only the first material slot is coloured, on a copy, so other users of the material keep
    // their colour.
    if (auto m = r->MakeMaterialUnique(0)) m->SetColor(color);
  }
}

void CheckpointRotator::Pass() {
  if (!panelObject.get()) return;
  // A pass during a pulse restarts it at full length instead of adding to it.
  popLeft_ = kPopSeconds;
}

void CheckpointRotator::Update() {
  rl::GameObject* cam = ct.get();
  if (!cam) cam = TheManager::handles.mainGamePlayCam.get();
  if (cam) {
    const rl::Vec3 f = cam->transform().forward();
    // A camera looking straight up or down has no heading, so the last rotation stays.
    if (std::fabs(f.x) + std::fabs(f.z) > 1e-4f) {
      const float yaw = std::atan2(f.x, f.z) * 57.2957795f;
      transform().SetRotation(rl::QuatFromEuler({0, yaw, 0}));
    }
  }
  if (popLeft_ > 0) {
    // Stopping at exactly 0 makes the last step write the resting scale.
    popLeft_ = std::max(0.f, popLeft_ - engine().time().deltaTime);
    if (rl::GameObject* p = panelObject.get()) {
      const float t = popLeft_ / kPopSeconds;  // 1 at the pass, 0 at rest
      // Halfway, t = 0.5 gives 1 + 0.35 * 0.5 = 1.175 times the resting scale.
      p->transform().SetLocalScale(panelScale_ * (1 + (kPopScale - 1) * t));
    }
  }
}

}  // namespace redline
