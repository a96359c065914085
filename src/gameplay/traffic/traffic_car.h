// traffic_car.h — one car of the city's traffic: a kinematic body driven along the lanes.
//
// Every physics step the car chooses its speed (its cruise speed, less when a traffic car stands
// in the lane ahead, so it keeps its distance; it waits at the end of its lane while another car
// crosses the junction), moves along its lane and, at the lane's end, along a curve across the
// junction into the lane it picked on entering this one (straight on or turning; a U-turn only at
// a dead end). It yields to the player's car: it looks 40 m along the way it will really go, lane,
// junction curve and next lane, and stops short of the first point where it would touch the
// player's body, so a car standing in a lane or a junction is waited for, never hit.
// Only cars within `detailRadius` of the player cast a ray for the ground under them; the others
// keep to the road's height, so distant traffic costs a few vector sums a step.
// When the player's car hits it, the car turns into a free rigid body for `crashTime` seconds
// and is knocked about by the crash; the spawner then puts it back on a lane out of sight.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace rl {
class Rigidbody;
}

namespace redline {

class TrafficManager;

class TrafficCar : public rl::Component {
 public:
  float cruiseSpeed = 12;   // m/s
  float length = 4.4f;      // m
  float acceleration = 3;   // m/s²
  float braking = 9;        // m/s²
  float crashTime = 6;      // s of free tumbling after a hit
  float detailRadius = 90;  // m from the player inside which the car follows the ground

  // Puts the car on `lane` at `s` m from its start, at rest.
  void Place(TrafficManager& manager, int lane, float s, float speed);
  float speed() const { return speed_; }
  bool crashed() const { return crashed_; }
  // The crash is over (or never happened) and the car may be moved somewhere else.
  bool readyToRecycle() const { return crashed_ && crashTimer_ <= 0; }
  int lane() const { return lane_; }
  // The junction node the car is crossing now, or -1 on a lane.
  int junction() const;
  int groundCasts() const { return groundCasts_; }

  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
  void OnCollisionEnter(const rl::Contact& other) override;

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  float FreeRoadAhead(const rl::Vec3& position, const rl::Vec3& forward) const;
  // Metres along the car's own path to where it would first touch the player's car (1000: nowhere
  // within the look-out).
  float PathToPlayer() const;
  // A point `ahead` m further along the car's path, and whether the path reaches that far.
  bool PathPoint(float ahead, rl::Vec3& point) const;
  // The curve across the junction from the end of `from` to the start of `to`.
  void JunctionCurve(int from, int to, rl::Vec3& p0, rl::Vec3& p1, rl::Vec3& p2, float& curveLength) const;
  bool JunctionBusy(int node) const;
  void Crash();

  TrafficManager* manager_ = nullptr;
  rl::Ref<rl::Rigidbody> body_;
  int lane_ = -1;
  float s_ = 0;
  float speed_ = 0;
  // Across a junction: a quadratic curve from p0 over p1 to p2, t in 0..1.
  bool turning_ = false;
  rl::Vec3 p0_{0}, p1_{0}, p2_{0};
  float t_ = 0, turnLength_ = 1;
  int nextLane_ = -1;
  float groundY_ = 0;
  bool crashed_ = false;
  float crashTimer_ = 0;
  int groundCasts_ = 0;
};

}  // namespace redline
