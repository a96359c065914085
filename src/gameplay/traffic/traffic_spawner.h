// traffic_spawner.h — keeps the city's traffic around the player: the "Misc/TrafficSpawner"
// template, made at map start in traffic mode and parented to the player's car.
//
// When it starts it makes `carCount` traffic cars (templates listed by the TrafficManager) under
// the manager's one parent, on lanes between 45 m and `spawnRadius` m from the car. Twice a
// second it moves every car that has fallen more than `despawnRadius` m behind, or whose crash
// is over and that is out of the player's way, to a lane between 120 m and `spawnRadius` m off.
// While the city's traffic is switched off it does nothing.
#pragma once
#include "platform/engine/component.h"

namespace redline {

class TrafficManager;

class TrafficSpawner : public rl::Component {
 public:
  int carCount = 18;
  float spawnRadius = 220;    // m
  float despawnRadius = 300;  // m
  float detailRadius = 90;    // m: nearer cars follow the ground (traffic_car.h)

  TrafficManager* manager() const { return manager_; }
  // Moves cars that are too far or done crashing (Update runs this twice a second).
  void Recycle();

  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  TrafficManager* manager_ = nullptr;
  float nextRecycle_ = 0;
};

}  // namespace redline
