// ai_control.h — the computer's driver: steers the kit's car towards its target point (which
// the car's TrackManager walks along the route ahead of it) and keeps a speed that suits the
// road ahead, through the car model's inputs.
//
// Each physics step, while started and with a target:
//   1. the desired speed s (CurrentSpeed units) by the brake condition:
//        NeverBrake                s = top speed T
//        TargetDirectionDiference  slower the more the target turns away from the travel, or
//                                  the faster the car turns (caution c: 0 none .. 1 full)
//        TargetDistance            slower the nearer the target, or the faster the car turns
//        RouteSpeed                the route's speed profile a moment ahead of the car's
//                                  progress (route_speed_profile.h): the fastest speed from
//                                  which the corners ahead can still be made
//      where caution c gives s = lerp(T, T × _cautiousSpeedFactor, c);
//   2. the aim: the target point moved sideways along the target's right axis, by a slow
//      Perlin-noise wander, or after a contact with another car away from it (and slower when
//      that car was ahead);
//   3. throttle from the speed error (negative brakes: see car_engine.h), steering from the
//      aim's bearing.
// With `_watchCarsAhead` the driver also looks ahead: a car in its lane that it is catching
// makes it take that car's pace and move its aim to the side, a car alongside makes it hold
// away, both before they touch (the same state as a contact, shorter).
//
// Contacts: every physics step in which the car's body box touches another kit car's (within
// a few centimetres), the driver avoids it for a second.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace redline::racingkit {

class CarEngine;
class RouteSpeedProfile;
class TrackManager;

enum class BrakeCondition { NeverBrake = 0, TargetDirectionDiference = 1, TargetDistance = 2, RouteSpeed = 3 };

class AiControl : public rl::Component {
 public:
  BrakeCondition _brakeCondition = BrakeCondition::TargetDistance;
  float _cautiousSpeedFactor = 0.05f;         // share of top speed when fully cautious
  float _cautiousMaxAngle = 50;               // degrees at which caution is full
  float _cautiousMaxDistance = 100;           // target distance at which caution starts
  float _cautiousAngularVelocityFactor = 30;  // degrees of caution per rad/s of turning
  float _steerSensitivity = 0.05f;            // steering per degree of bearing
  float _accelSensitivity = 0.04f;            // throttle per unit of speed short
  float _brakeSensitivity = 1;                // throttle per unit of speed over
  float _lateralWanderDistance = 3;           // m
  float _lateralWanderSpeed = 0.1f;
  float _accelWanderAmount = 0.1f;
  float _accelWanderSpeed = 0.1f;
  bool _start = false;
  rl::Ref<rl::GameObject> _target;
  bool _StopWhenTargetReached = false;
  float _reachTargetThreshold = 2;
  rl::Ref<rl::GameObject> _raceLineNode;  // kept for content; not read
  float _randomPerlin = 0;                // 0..100, drawn when the driver is created
  double _avoidOtherCarTime = -1;         // game time until which the last contact is avoided
  float _avoidOtherCarSlowdown = 1;
  float _avoidPathOffset = 0;

  // ---- for RouteSpeed and the look ahead
  rl::Ref<RouteSpeedProfile> _speedProfile;  // default: the one on the route of the car's tracker
  float _speedLookAhead = 0.3f;              // seconds of travel ahead at which the profile is read
  bool _watchCarsAhead = false;
  float _carAheadTime = 1.2f;   // seconds of closing speed within which a car ahead is met
  float _laneHalfWidth = 2.2f;  // m each side of this car's centre that is its lane
  float _yieldSlowdown = 0.9f;  // share of its speed a car keeps when alongside and behind

  // Sets the target and starts driving.
  void SetTarget(rl::GameObject* target);
  // The speed the driver wanted this step (CurrentSpeed units) and its inputs.
  float desiredSpeed() const { return desiredSpeed_; }
  float steerInput() const { return steer_; }
  float accelInput() const { return accel_; }
  // Steps in which the car was touching another car (for tests and the race's statistics).
  int contactSteps() const { return contactSteps_; }

  // Whether two kit cars' body boxes overlap, grown by `margin` metres.
  static bool Touching(const CarEngine& a, const CarEngine& b, float margin = 0.05f);

  // Fields as named above; "_brakeCondition" by name ("NeverBrake", ...); "_target",
  // "_speedProfile" as paths.
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  float DesiredSpeed(const CarEngine& car, const rl::Vec3& travel);
  void WatchContacts(const CarEngine& car, double now);
  void WatchCarsAhead(const CarEngine& car, double now);

  rl::Ref<CarEngine> car_;
  rl::Ref<TrackManager> tracker_;
  float desiredSpeed_ = 0, steer_ = 0, accel_ = 0;
  int contactSteps_ = 0;
};

}  // namespace redline::racingkit
