// traffic_manager.h — the city's lane network and the one parent of every traffic car.
//
// The map's "TrafficManager" object carries the road graph the world generator wrote: junction
// nodes (x, z) and roads between two nodes. Every road has one lane each way, `laneOffset` m to
// the right of its centre line, ending `junctionRadius` m before each junction; across a
// junction a car follows a curve from the end of its lane to the start of the next.
// The traffic cars live under its child "TrafficCars", so the zone operations switch them all
// at once (SetCarsActive). The spawner (traffic_spawner.h) makes and recycles them.
//
// Template fields: {"type": "TrafficManager", "laneOffset": 2.5, "junctionRadius": 6,
//   "nodes": [[x, z], ...], "roads": [[a, b], ...], "cars": ["Misc/TrafficCars/0", ...]}
#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace redline {

class TrafficCar;

class TrafficManager : public rl::Component {
 public:
  struct Lane {
    int from = 0, to = 0;       // nodes
    rl::Vec3 start{0}, end{0};  // on the ground, m
    rl::Vec3 direction{0, 0, 1};
    float length = 0;
    std::vector<int> next;  // lanes leaving `to`, U-turns only where there is no other way
  };

  float laneOffset = 2.5f;
  float junctionRadius = 6;
  std::vector<rl::Vec2> nodes;
  std::vector<std::pair<int, int>> roads;
  std::vector<std::string> cars;  // traffic car templates

  const std::vector<Lane>& lanes() const { return lanes_; }
  // The parent of every traffic car ("TrafficCars").
  rl::GameObject* carsParent() const { return carsParent_.get(); }
  // Switches every traffic car on or off (the city's zone operations).
  void SetCarsActive(bool active);
  bool carsActive() const;
  std::vector<TrafficCar*> Cars() const;
  // The cars as Cars() gave them the first time this frame asked: what the cars' own look-outs
  // read every physics step. A car spawned later in the frame joins at the next; one destroyed
  // during it stays readable to the frame's end, when destruction happens.
  const std::vector<TrafficCar*>& CarsThisFrame() const;

  // A point on a lane: where and which way.
  rl::Vec3 LanePoint(int lane, float s) const;
  // A random lane and distance along it whose point lies between minDistance and maxDistance
  // from `around` and at least `clearance` m from every traffic car. False when none was found.
  bool PickSpawn(const rl::Vec3& around, float minDistance, float maxDistance, float clearance, int& lane, float& s);
  int PickNext(int lane);
  std::mt19937& random() { return random_; }

  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Awake() override;

 private:
  mutable std::vector<TrafficCar*> carsThisFrame_;
  mutable int64_t carsFrame_ = -1;
  void BuildLanes();
  std::vector<Lane> lanes_;
  rl::Ref<rl::GameObject> carsParent_;
  std::mt19937 random_{1234};
};

}  // namespace redline
