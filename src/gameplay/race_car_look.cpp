// race_car_look.cpp — putting a game car's body, wheels, shadow and paint on a kit car.
//
// Sections: helpers · paint · stance · dressing
#include "gameplay/race_car_look.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "core/body_parts.h"
#include "core/car_keeper.h"
#include "core/car_parts.h"
#include "core/the_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/projector.h"
#include "racingkit/car_engine.h"

namespace redline {

namespace {

// ---- helpers ---------------------------------------------------------------------------------------

void HideRenderers(rl::GameObject* o) {
  if (!o) return;
  std::vector<rl::MeshRenderer*> rs;
  o->GetComponentsInChildren(rs, true);
  for (rl::MeshRenderer* r : rs) r->SetEnabled(false);
}

// The kit's wheels in its order (front-right, front-left, rear-right, rear-left) and the game
// car's anchors in theirs (front-left, front-right, rear-left, rear-right).
constexpr std::array<const char*, 4> kKitWheels = {"FR", "FL", "RR", "RL"};
constexpr std::array<size_t, 4> kAnchorOfKitWheel = {1, 0, 3, 2};
// The layer of a driven car's body and wheels (as a map's car has them).
constexpr int kCarLayer = 9;

// ---- paint -----------------------------------------------------------------------------------------

// The kit's stand-ins for the shared car materials, for an opponent (its lamps are its own
// car's already).
void PaintApart(rl::GameObject* root, const rl::Color& paint) {
  auto& r = rl::Engine::Get().resources();
  const TheManager::CarMaterials& m = TheManager::materials;
  std::shared_ptr<rl::Material> own;
  if (auto base = r.Load<rl::Material>("RaceTrack/Materials/paint1")) {
    own = base->Clone();
    own->SetColor(paint);
  }
  const std::map<const rl::Material*, std::shared_ptr<rl::Material>> swap = {
      {m.carMainMaterial.get(), own},
      {m.hoodMat.get(), own},
      {m.roofMat.get(), own},
      {m.spoilerMat.get(), own},
      {m.windowMat.get(), r.Load<rl::Material>("RaceTrack/Materials/glass")},
      {m.sideBackWindowMat.get(), r.Load<rl::Material>("RaceTrack/Materials/glass")},
      {m.rimMat.get(), r.Load<rl::Material>("RaceTrack/Materials/rim")},
      {m.caliperMat.get(), r.Load<rl::Material>("RaceTrack/Materials/trim")},
  };
  std::vector<rl::MeshRenderer*> rs;
  root->GetComponentsInChildren(rs, true);
  for (rl::MeshRenderer* renderer : rs)
    for (auto& mat : renderer->materials) {
      auto it = mat ? swap.find(mat.get()) : swap.end();
      if (it != swap.end() && it->second) mat = it->second;
    }
}

// ---- stance ----------------------------------------------------------------------------------------

// How high a car's body stands above the ground at rest (m) on a wheel whose suspension top is
// `top` above the body's origin: the spring holds the wheel `target` of the way up its travel,
// and the wheel's centre is its radius above the ground.
float RestHeight(float radius, float top, float travel, float target) {
  return radius - top + travel * (1 - std::clamp(target, 0.f, 1.f));
}

// The map's stance on a dressed kit car: its camber and widened track on the kit's wheels (the
// colliders, which the visible wheels follow, and the brake discs of the body), and the body at
// the height the map's suspension holds it above the wheels. `proto` is the car's template,
// whose wheels the map drives on.
void FitStance(racingkit::CarEngine& car, const rl::GameObject& proto, const PartKeeperSimple* anchors,
               const RaceCarLook::Stance& stance) {
  rl::GameObject* kit = car.gameObject();
  const float travel = TheManager::DrivenSuspensionHeight(stance.suspensionHeight);
  float mapRest = 0, kitRest = 0;
  int wheels = 0;
  for (size_t i = 0; i < 4; ++i) {
    const std::string name = std::string("Wheel") + kKitWheels[i];
    rl::GameObject* collider = kit->FindChild(name);
    rl::WheelCollider* wheel = collider ? collider->GetComponent<rl::WheelCollider>() : nullptr;
    const rl::GameObject* mapObject = proto.FindChild(name);
    const rl::WheelCollider* mapWheel = mapObject ? mapObject->GetComponent<rl::WheelCollider>() : nullptr;
    if (!wheel || !mapWheel) continue;
    wheel->camber = stance.camber;
    const float out = TheManager::CamberTrackWidening(stance.camber, i < 2);
    rl::GameObject* disc = anchors ? anchors->wheelPositions[kAnchorOfKitWheel[i]].get() : nullptr;
    for (rl::GameObject* o : {collider, kit->FindChild(std::string("WheelMesh") + kKitWheels[i]), disc}) {
      if (!o) continue;
      rl::Vec3 p = o->transform().localPosition();
      p.x += p.x < 0 ? -out : out;
      o->transform().SetLocalPosition(p);
    }
    mapRest += RestHeight(mapWheel->radius, mapObject->transform().localPosition().y + mapWheel->center.y, travel,
                          mapWheel->suspensionSpring.targetPosition);
    kitRest += RestHeight(car._wheelRadius, collider->transform().localPosition().y + wheel->center.y,
                          car._suspensionRange, car._suspensionTarget);
    ++wheels;
  }
  if (wheels == 0) return;
  const float lift = (mapRest - kitRest) / float(wheels);
  for (rl::GameObject* o : {anchors ? anchors->partsParentPosition.get() : nullptr, kit->FindChild("BrakeGlow")})
    if (o) o->transform().SetLocalPosition(o->transform().localPosition() + rl::Vec3(0, lift, 0));
}

}  // namespace

// ---- dressing --------------------------------------------------------------------------------------

bool DressKitCar(racingkit::CarEngine& car, const RaceCarLook& look) {
  auto& res = rl::Engine::Get().resources();
  auto stock = res.Load<rl::Template>("CarPrefabs/" + look.carID + "_Car");
  auto simple = res.Load<rl::Template>("CarPartsSimple/" + look.carID + "_PartsSimple");
  if (!stock || !simple) {
    rl::LogWarning("race: car \"" + look.carID + "\" has no template or display body; the kit's car races instead");
    return false;
  }
  rl::GameObject* kit = car.gameObject();
  rl::GameObject* body = rl::Instantiate(*simple, kit, kit->transform().position(), kit->transform().rotation());
  if (!body) return false;
  body->SetName(kit->name() + "Body");
  const PartKeeperSimple* anchors = body->GetComponent<PartKeeperSimple>();
  HideRenderers(kit->FindChild("Parts"));
  // The spoiler, hood and roof scoop the player fitted in the garage.
  if (anchors) body_parts::FitStored(anchors->partsParentPosition.get(), look.carID);

  // Wheels: the kit's colliders and meshes to the game car's wheelbase and track, the game's rims
  // and tyres on the meshes.
  const float rimScale = TheManager::CurrentRimSize(look.tireSizeID);
  for (size_t i = 0; i < 4; ++i) {
    rl::GameObject* collider = kit->FindChild(std::string("Wheel") + kKitWheels[i]);
    rl::GameObject* mesh = kit->FindChild(std::string("WheelMesh") + kKitWheels[i]);
    rl::GameObject* anchor = anchors ? anchors->wheelPositions[kAnchorOfKitWheel[i]].get() : nullptr;
    if (anchor) {
      const rl::Vec3 a = anchor->transform().localPosition();
      for (rl::GameObject* o : {collider, mesh})
        if (o) o->transform().SetLocalPosition({a.x, o->transform().localPosition().y, a.z});
    }
    if (!mesh) continue;
    HideRenderers(mesh);
    rl::GameObject* rim = rl::Instantiate("Wheels/Rims/" + look.rimID, mesh);
    rl::GameObject* tyre = rl::Instantiate("Wheels/Tires/" + look.tireType + "/" + look.tireSizeID + "_Tire", mesh);
    for (rl::GameObject* part : {rim, tyre}) {
      if (!part) continue;
      part->transform().SetLocalPosition({0, 0, 0});
      part->transform().SetLocalRotation(rl::IdentityQuat());
    }
    if (rim) rim->transform().SetLocalScale({1, rimScale, rimScale});
  }

  // The body box of the car's template, a little taller (as the kit's own is), for contacts.
  const rl::GameObject* proto = stock->root();
  if (const auto* box = proto->GetComponent<rl::BoxCollider>())
    if (auto* kitBox = kit->GetComponent<rl::BoxCollider>()) {
      kitBox->SetSize(box->size() + rl::Vec3(0, 0.25f, 0));
      kitBox->SetCenter(box->center() + rl::Vec3(0, 0.05f, 0));
    }

  if (look.stance) FitStance(car, *proto, anchors, *look.stance);

  // The brake lights' glow on this body's lamps.
  if (rl::GameObject* glow = kit->FindChild("BrakeGlow"))
    if (auto* glowRenderer = glow->GetComponent<rl::MeshRenderer>())
      if (rl::GameObject* lamps = body->FindChild("Parts/BrakeLights"))
        if (auto* lampRenderer = lamps->GetComponent<rl::MeshRenderer>()) glowRenderer->mesh = lampRenderer->mesh;

  // The template's shadow beneath the car, or the underglow in its place.
  const CarKeeper* keeper = proto->GetComponent<CarKeeper>();
  const rl::GameObject* shadowProto = keeper ? keeper->shadowProjector.get() : nullptr;
  if (!shadowProto) shadowProto = proto->FindChild("ShadowProjector");
  const rl::Projector* source = shadowProto ? shadowProto->GetComponent<rl::Projector>() : nullptr;
  if (source) {
    rl::GameObject* shadow = kit->scene()->CreateObject("ShadowProjector", kit);
    shadow->transform().SetLocalPosition(shadowProto->transform().localPosition());
    shadow->transform().SetLocalRotation(shadowProto->transform().localRotation());
    auto* p = shadow->AddComponent<rl::Projector>();
    p->material = source->material;
    p->orthographic = source->orthographic;
    p->orthographicSize = source->orthographicSize;
    p->aspectRatio = source->aspectRatio;
    p->fieldOfView = source->fieldOfView;
    p->nearClipPlane = source->nearClipPlane;
    p->farClipPlane = source->farClipPlane;
    p->ignoreLayers = source->ignoreLayers;
    if (look.leds && TheManager::materials.carLedMat)
      if (TheManager::MakeLedProjector(shadow)) rl::Engine::Get().Destroy(shadow);
  }

  // The game car's own layer, which its shadow does not fall on.
  for (rl::GameObject* o : {body, kit->FindChild("WheelMeshFR"), kit->FindChild("WheelMeshFL"),
                            kit->FindChild("WheelMeshRR"), kit->FindChild("WheelMeshRL")})
    if (o) {
      auto* layers = o->AddComponent<LayerEditor>();
      layers->callManually = true;
      layers->layerNo = kCarLayer;
      layers->EditLayers();
    }

  if (look.ownPaint) PaintApart(kit, look.paint);
  return true;
}

}  // namespace redline
