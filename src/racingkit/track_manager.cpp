// track_manager.cpp — progress along the route and the AI's target point.
#include "racingkit/track_manager.h"

#include "platform/engine/engine.h"
#include "platform/engine/field_reader.h"
#include "racingkit/kit_math.h"
#include "racingkit/waypoint_manager.h"

namespace redline::racingkit {

// Follows one car along a route and keeps a target object ahead of it. Start resets the progress,
// and Update then measures speed, places the target from the old progress and only afterwards
// moves the progress on.
void TrackManager::Start() {
  _progressDistance = 0;
  _lastPosition = transform().position();
}

void TrackManager::Update() {
  WaypointManager* route = _waypointManager.get();
  // Until the route's cache is filled, speed, target and progress all stay as they are.
  if (!route || !route->ready()) return;
  const float dt = engine().time().deltaTime;
  const rl::Vec3 position = transform().position();
  // The speed over this frame (units a second), smoothed over about a second.
  if (dt > 0) _speed += (glm::length(_lastPosition - position) / dt - _speed) * std::min(dt, 1.f);
  if (rl::GameObject* target = _target.get()) {
    // With the defaults and a speed of 50, the target sits 5 + 50 × 0.1 = 10 units ahead and faces
    // along the route 20 units ahead.
    _targetPoint = route->GetRoutePoint(_progressDistance + _lato + _speed * _latf);
    target->transform().SetPosition(_targetPoint.position);
    _speedPoint = route->GetRoutePoint(_progressDistance + _laso + _speed * _lasf);
    target->transform().SetRotation(LookRotation(_speedPoint.direction));
  }
  _progressPoint = route->GetRoutePoint(_progressDistance);
  const rl::Vec3 gap = _progressPoint.position - position;
  // A negative dot product means the progress point lies behind the car. A gap of 2 units then
  // adds 1.
  if (glm::dot(gap, _progressPoint.direction) < 0) _progressDistance += glm::length(gap) * 0.5f;
  _lastPosition = position;
}

void TrackManager::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader r(data, context, *gameObject());
  if (r.Has("_waypointManager")) _waypointManager = r.ComponentAt<WaypointManager>("_waypointManager");
  if (r.Has("_target")) _target = r.Object("_target");
  r.Float("_lato", _lato);
  r.Float("_latf", _latf);
  r.Float("_laso", _laso);
  r.Float("_lasf", _lasf);
  r.String("_cName", _cName);
}

}  // namespace redline::racingkit
