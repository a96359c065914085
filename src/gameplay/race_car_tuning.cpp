// race_car_tuning.cpp — the game's performance model turned into the kit car's engine and grip.
#include "gameplay/race_car_tuning.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/stock_car_properties.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/templates.h"
#include "racingkit/ai_control.h"
#include "racingkit/car_engine.h"
#include "racingkit/route_speed_profile.h"
#include "racingkit/waypoint_manager.h"

namespace redline {

namespace {
// The kit car's own tuning on the performance model's scale.
constexpr float kKitTorque = 410;
constexpr float kKitTopSpeed = 205;  // km/h
constexpr float kKitHandling = 0.36f;

void ScaleGrip(rl::WheelFrictionCurve& c, float s) {
  c.extremumValue *= s;
  c.asymptoteValue *= s;
}
}  // namespace

KitTuning KitTuningFor(const TheManager::PerformanceValues& v) {
  KitTuning t;
  const float torque = std::max(v.engineTorqueToSet, 1.f) / kKitTorque;
  t.torqueScale = std::clamp(std::sqrt(torque) * (1 + 0.3f * v.extraNosToSet), 0.6f, 1.8f);
  t.topSpeedScale = std::clamp(v.maxSpeedToSet / kKitTopSpeed, 0.7f, 1.3f);
  t.gripScale = std::clamp(1 + 0.45f * (v.steerHelperToSet - kKitHandling), 0.85f, 1.25f);
  return t;
}

TheManager::PerformanceValues PerformanceOf(const StockCarProperties& stock, const TheManager::UpgradeLevels& levels) {
  TheManager::PerformanceValues v;
  v.engineTorqueToSet = stock.stockTorque;
  v.maxSpeedToSet = stock.stockTopSpeed;
  v.steerHelperToSet = stock.stockHandling;
  v.gearDelayToSet = stock.stockGearDelay;
  v.currentOffroadAbility = stock.stockOffroadAbility;
  TheManager::AddUpgradeEffects(v, levels);
  return v;
}

bool CurrentCarPerformance(TheManager::PerformanceValues& out) {
  auto tmpl =
      rl::Engine::Get().resources().Load<rl::Template>("CarPrefabs/" + TheManager::currentCar.currentCarID + "_Car");
  if (!tmpl || !tmpl->GetComponent<StockCarProperties>()) return false;
  TheManager::GetStockPerformanceValues();
  TheManager::GetPerformanceValues();
  out = TheManager::perf;
  return true;
}

void ApplyKitTuning(racingkit::CarEngine& car, const KitTuning& t) {
  std::vector<rl::CurveKey> keys = car._engineTorqueCurve.keys();
  for (rl::CurveKey& k : keys) {
    k.value *= t.torqueScale;
    if (k.inTangent) *k.inTangent *= t.torqueScale;
    if (k.outTangent) *k.outTangent *= t.torqueScale;
  }
  car._engineTorqueCurve = rl::Curve(std::move(keys));
  car._topSpeed *= t.topSpeedScale;
  car._coefDrag *= t.torqueScale / (t.topSpeedScale * t.topSpeedScale * t.topSpeedScale);
  for (rl::WheelFrictionCurve* c : {&car._forwardsWFC, &car._sidewaysWFC, &car._brakeWFC, &car._hand_brakeWFC})
    ScaleGrip(*c, t.gripScale);
  // Brakes to match the grip: the kit's are near the tyres' limit already, and a driver counts
  // on braking as hard as the grip allows.
  car._brakeTorque *= t.gripScale;
  // The player's steering lock shrinks with speed (the lock over the speed); the steer a corner
  // takes at the grip limit grows with the grip, so the lock does too.
  car._maximumTurn = int(std::lround(float(car._maximumTurn) * t.gripScale));
  // A lower centre of mass for more grip, so the car corners harder rather than rolling over
  // (the tipping grip goes with the track over the height of the centre of mass).
  if (rl::GameObject* com = car._centerOfMass.get()) {
    rl::Vec3 p = com->transform().localPosition();
    p.y /= t.gripScale * t.gripScale;
    com->transform().SetLocalPosition(p);
  }
}

void FitDriver(racingkit::AiControl& driver, racingkit::WaypointManager& route, const KitTuning& t, float skill) {
  rl::GameObject* o = route.gameObject();
  const auto* shared = o->GetComponent<racingkit::RouteSpeedProfile>();
  auto* own = o->AddComponent<racingkit::RouteSpeedProfile>();
  if (shared) {
    own->lateralGrip = shared->lateralGrip;
    own->braking = shared->braking;
    own->topSpeed = shared->topSpeed;
    own->spacing = shared->spacing;
  }
  const float s = std::clamp(skill, 0.5f, 1.f);
  own->lateralGrip *= t.gripScale * s;
  own->braking *= s;
  own->topSpeed *= t.topSpeedScale;
  driver._speedProfile = own;
}

}  // namespace redline
