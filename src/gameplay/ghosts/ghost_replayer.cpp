// ghost_replayer.cpp — the ghost car's shape and its replay (see ghost_replayer.h).
#include "gameplay/ghosts/ghost_replayer.h"

#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace redline {

namespace {
// Builds a one-mesh copy of a car and moves it along a recorded run. MakeGhostCar attaches the
// replayer; Play then takes a run, zeroes the clock and shows the model, after which Update
// advances the clock and Apply writes the pose PoseAt finds for it to the object's transform. The
// model is a child, so hiding it leaves the object that holds the replayer active.
constexpr float kJumpDistance = 40;  // metres between two poses beyond which the car was put there
constexpr float kLinger = 0.5f;      // seconds the ghost stays at its finish before it goes
constexpr rl::Color kGhostTint{0.45f, 0.8f, 1.0f, 0.45f};
}  // namespace

std::shared_ptr<rl::Material> GhostReplayer::GhostMaterial() {
  // A weak pointer, so the cache doesn't keep the material alive: once the last ghost lets go, the
  // next call makes it again.
  static std::weak_ptr<rl::Material> shared;
  if (auto m = shared.lock()) return m;
  auto m = std::make_shared<rl::Material>("GhostCar", "Glass");
  m->SetColor("_Color", kGhostTint);
  m->SetFloat("_Alpha", 1);
  m->SetFloat("_Glossiness", 0.35f);
  shared = m;
  return m;
}

void GhostReplayer::Play(GhostRun run) {
  run_ = std::move(run);
  clock_ = 0;
  // The rate test also keeps a zero sampleRate out of the division in duration(), which Update
  // reaches only while playing.
  playing_ = !run_.poses.empty() && run_.sampleRate > 0;
  ShowModel(playing_);
  if (playing_) Apply();
}

void GhostReplayer::Stop(bool hide) {
  playing_ = false;
  if (hide) ShowModel(false);
}

GhostRun::Pose GhostReplayer::PoseAt(float seconds) const {
  if (run_.poses.empty()) return {};
  const float f = std::max(0.f, seconds) * float(run_.sampleRate);
  const size_t last = run_.poses.size() - 1;
  // At 10 poses a second, 1.27 s gives f = 12.7: pose 12, then 0.7 of the way to pose 13.
  const auto i = size_t(std::floor(f));
  // Also keeps i + 1 below in range; a run of one pose ends here.
  if (i >= last) return run_.poses[last];
  const GhostRun::Pose& a = run_.poses[i];
  const GhostRun::Pose& b = run_.poses[i + 1];
  // Holds the earlier pose until the next one is due, so the ghost doesn't sweep across the gap.
  if (glm::distance(a.position, b.position) > kJumpDistance) return a;
  const float t = f - float(i);
  return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t)};
}

void GhostReplayer::Update() {
  if (!playing_) return;
  clock_ += engine().time().deltaTime;
  // Past duration() PoseAt returns the last pose, so the ghost stands there for kLinger first.
  if (clock_ > run_.duration() + kLinger) {
    Stop(/*hide=*/true);
    return;
  }
  Apply();
}

void GhostReplayer::Apply() {
  const GhostRun::Pose p = PoseAt(clock_);
  gameObject()->transform().SetPosition(p.position);
  gameObject()->transform().SetRotation(p.rotation);
}

void GhostReplayer::ShowModel(bool shown) {
  for (const auto& child : gameObject()->children()) child->SetActive(shown);
}

rl::GameObject* MakeGhostCar(rl::GameObject* car) {
  if (!car || !car->scene()) return nullptr;
  rl::GameObject* ghost = car->scene()->CreateObject("ghostCar");
  ghost->transform().SetPosition(car->transform().position());
  ghost->transform().SetRotation(car->transform().rotation());
  // Every mesh the car draws, in the car's own space, merged into one: the ghost is one draw.
  const rl::Mat4 toCar = car->transform().worldToLocalMatrix();
  std::vector<rl::MeshRenderer*> parts;
  car->GetComponentsInChildren(parts);
  auto body = std::make_shared<rl::Mesh>("ghostCar");
  int layer = car->layer();
  for (const rl::MeshRenderer* part : parts) {
    if (!part->mesh || part->mesh->positions.empty()) continue;
    // Applied right to left: part to world, then world to car space.
    body->Append(*part->mesh, toCar * part->gameObject()->transform().localToWorldMatrix());
    layer = part->gameObject()->layer();
  }
  body->submeshes.clear();
  body->MarkChanged();
  rl::GameObject* model = ghost->CreateChild("ghostBody");
  model->SetLayer(layer);
  if (!body->positions.empty()) {
    auto* r = model->AddComponent<rl::MeshRenderer>(body, GhostReplayer::GhostMaterial());
    r->castShadows = false;
    r->receiveShadows = false;
  }
  ghost->AddComponent<GhostReplayer>();
  return ghost;
}

}  // namespace redline
