/*
 * Fills the lanes with cars at the start and afterwards moves existing ones instead of making new
 * ones. Start needs the manager's lanes and parent object to be ready. Update then calls Recycle
 * about every half second, which places lost and wrecked cars again through PickSpawn. Distances
 * are measured from this object's own transform.
 */
#include "gameplay/traffic/traffic_spawner.h"

#include "gameplay/traffic/traffic_car.h"
#include "gameplay/traffic/traffic_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "platform/engine/field_reader.h"

namespace redline {

namespace {
// No traffic car starts nearer the player's car than this (m): the first cars come from out of
// the way and have room to slow down for it.
constexpr float kStartClearance = 45;
}  // namespace

void TrafficSpawner::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  f.Int("carCount", carCount);
  f.Float("spawnRadius", spawnRadius);
  f.Float("despawnRadius", despawnRadius);
  f.Float("detailRadius", detailRadius);
}

void TrafficSpawner::Start() {
  rl::Scene* scene = gameObject()->scene();
  manager_ = scene ? scene->FindComponent<TrafficManager>() : nullptr;
  if (!manager_ || manager_->cars.empty() || manager_->lanes().empty()) {
    rl::LogWarning("traffic spawner: the map has no traffic lanes or cars");
    return;
  }
  const rl::Vec3 around = transform().position();
  for (int i = 0; i < carCount; ++i) {
    int lane = 0;
    float s = 0;
    // Stops at the first failure, so a crowded map gets fewer than carCount cars.
    if (!manager_->PickSpawn(around, kStartClearance, spawnRadius, 14, lane, s)) break;
    // Goes round the templates in turn: with three of them, car 4 gets number 1.
    const std::string& path = manager_->cars[i % manager_->cars.size()];
    rl::GameObject* car = rl::Instantiate(path, manager_->carsParent());
    if (!car) continue;
    car->SetName("TrafficCar" + std::to_string(i));
    if (auto* tc = car->GetComponent<TrafficCar>()) {
      tc->detailRadius = detailRadius;
      tc->Place(*manager_, lane, s, tc->cruiseSpeed * 0.5f);
    }
  }
}

void TrafficSpawner::Update() {
  if (!manager_) return;
  nextRecycle_ -= engine().time().deltaTime;
  if (nextRecycle_ > 0) return;
  nextRecycle_ = 0.5f;
  Recycle();
}

void TrafficSpawner::Recycle() {
  if (!manager_ || !manager_->carsActive()) return;
  const rl::Vec3 around = transform().position();
  for (TrafficCar* car : manager_->Cars()) {
    const float d = glm::distance(car->transform().position(), around);
    const bool lost = d > despawnRadius;
    // A wreck within 50 m stays where it is even when its time is up; one beyond despawnRadius is
    // moved without waiting for the timer.
    const bool doneCrashing = car->readyToRecycle() && d > 50;
    if (!lost && !doneCrashing) continue;
    int lane = 0;
    float s = 0;
    // spawnRadius must exceed 120, or no point ever fits. When none is found the car stays as it
    // is and is tried again on the next pass.
    if (manager_->PickSpawn(around, 120, spawnRadius, 14, lane, s))
      car->Place(*manager_, lane, s, car->cruiseSpeed * 0.7f);
  }
}

}  // namespace redline
