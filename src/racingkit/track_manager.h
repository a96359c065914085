// track_manager.h — one car's progress along the race route, and the target point it walks
// ahead of the car for the AI driver to aim at.
//
// Every frame the tracker
//   1. smooths the car's speed (units a second)
//   2. puts the target at the route point `_lato` + `_latf` × speed ahead of the progress
//   3. turns the target to look along the route `_laso` + `_lasf` × speed ahead
//   4. moves the progress on by half the gap to the car once the car has passed its progress
//      point (so progress creeps after the car and never jumps past it)
// Progress is summed over laps; a lap is counted every kLapLength units of it, whatever the
// route's own length, so the route of a race should be that long.
#pragma once
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "racingkit/route_point.h"

namespace redline::racingkit {

class WaypointManager;

class TrackManager : public rl::Component {
 public:
  static constexpr float kLapLength = 1860;  // route units a lap

  rl::Ref<WaypointManager> _waypointManager;
  rl::Ref<rl::GameObject> _target;
  float _lato = 5;     // look-ahead of the target point (route units)
  float _latf = 0.1f;  // ... per unit of speed
  float _laso = 10;    // look-ahead of the point that orients the target
  float _lasf = 0.2f;  // ... per unit of speed
  std::string _cName;
  int _startPosition = 1;  // the finishing position (the race frame writes it for car 0)
  RoutePoint _targetPoint, _speedPoint, _progressPoint;
  float _progressDistance = 0;
  float _speed = 0;  // smoothed, units a second
  rl::Vec3 _lastPosition{0};

  // 1 until kLapLength of progress, 2 until twice that, ...
  int CurrentLap() const { return int(_progressDistance / kLapLength) + 1; }

  // Fields: "_waypointManager" and "_target" (paths), "_lato", "_latf", "_laso", "_lasf", "_cName".
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace redline::racingkit
