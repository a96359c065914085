// car_engine_step.cpp — the kit's car model each physics step: friction, resistance, motor and
// brake torque, engine speed, the automatic gearbox and traction control, and the gauges.
//
// Sections: step · friction · resistance · torques · rpm and gearbox · gauges
#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "racingkit/car_engine.h"

namespace redline::racingkit {

namespace {
// Zero has a sign of its own here, so a released throttle counts as differing from any moving
// direction in the friction and brake tests below.
float Sign(float v) { return v > 0 ? 1.f : v < 0 ? -1.f : 0.f; }
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
// Not clamped: t above 1 runs past b, so callers clamp t where that matters.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Eases an angle (degrees) towards another along the shorter way.
float LerpAngle(float a, float b, float t) { return a + rl::DeltaAngle(a, b) * Clamp01(t); }
}  // namespace

// ---- step --------------------------------------------------------------------------------------

void CarEngine::Update() { _gearChange -= engine().time().deltaTime; }

// The order matters. Friction and motor torque work with the gear and engine speed left by the
// previous step, because CalculateRpm and UpdateGear run last. UpdateOffRoad must come before
// CalculateResistance, which uses up its result, and UpdateFriction sets the handbrake torque that
// ApplyBrakeTorque then leaves alone.
void CarEngine::FixedUpdate() {
  if (!setUp_) return;
  // While _gearChange is above 0 the old throttle keeps that share; at 0 or below, the driver's
  // throttle passes straight through.
  _throttle = Lerp(_controllerThrottle, _throttle, Clamp01(_gearChange));
  rl::Rigidbody* rb = body();
  if (_start && rb) {
    const rl::Vec3 v = LocalVelocity(*rb);
    UpdateOffRoad();
    UpdateFriction(v);
    CalculateResistance(*rb, v);
    ApplyMotorTorque();
    ApplyBrakeTorque(v);
    CalculateRpm();
    UpdateGear(v);
  }
  if (interiorActive == 1) UpdateGauges();
}

// The next value depends only on the stored state, so equal starting states give the same run of
// shakes. The low eight bits, the least random of such a generator, are dropped before scaling to
// max.
float CarEngine::Random(float max) {
  random_ = random_ * 1664525u + 1013904223u;
  return max * float(random_ >> 8) / float(1u << 24);
}

// Wheels standing on ground tagged "OffRoad" (grass, gravel) slow the car and shake it.
void CarEngine::UpdateOffRoad() {
  int off = 0;
  for (size_t i = 0; i < 4; ++i) {
    rl::WheelHit hit;
    rl::WheelCollider* w = wheels_[i];
    // A wheel in the air is not counted, but its remembered ground stays for when it lands again.
    if (!w || !w->GetGroundHit(hit) || !hit.collider) continue;
    // Ids, not addresses: a new collider may take a destroyed one's place in memory.
    if (hit.collider->instanceId() != lastGround_[i]) {
      lastGround_[i] = hit.collider->instanceId();
      lastOffRoad_[i] = hit.collider->gameObject()->tag() == "OffRoad";
    }
    if (lastOffRoad_[i]) ++off;
  }
  if (off > 0) {
    // Two wheels off give 0.5, which CalculateResistance turns into 2500 of backward force and up
    // to 4000 of lift.
    _offRoadHit = float(off) / 4.f;
    _addOffRoadForce = true;
  }
}

// ---- friction ----------------------------------------------------------------------------------

void CarEngine::UpdateFriction(const rl::Vec3& v) {
  // -1 means no override. The last line of this method puts it back to -1, so an override lasts
  // one step and must be set again to hold.
  _sidewaysWFC.stiffness = _sidewaysStiffnessOverride != -1 ? _sidewaysStiffnessOverride : _slipfactor * 2.5f;
  _brakeWFC.stiffness = _slipfactor * 2.5f;
  const float c = _cachedForwardsStiffness;
  // Grip grows with the gear: gear 0 gives 0.25c + 0.75c / 6 = 0.375c, and gear 5 gives the full
  // c. The min and max keep the bounds in the order std::clamp requires even if c is negative.
  _forwardsWFC.stiffness = std::clamp(Lerp(c * 0.25f, c, Clamp01(float(_currentGear + 1) / 6.f)),
                                      std::min(c * 0.25f, c), std::max(c * 0.25f, c));
  // Also true when coasting, since a throttle of 0 has sign 0; the wheels then use the brake
  // curve.
  const bool opposing = Sign(_throttle) != Sign(v.z);
  for (rl::WheelCollider* w : wheels_) {
    if (!w) continue;
    if (_handbrake > 0) {
      w->brakeTorque = 10000;
      w->sidewaysFriction = _hand_brakeWFC;
    } else {
      w->sidewaysFriction = _sidewaysWFC;
    }
    w->forwardFriction = opposing ? _brakeWFC : _forwardsWFC;
  }
  _sidewaysStiffnessOverride = -1;
}

// ---- resistance --------------------------------------------------------------------------------

void CarEngine::CalculateResistance(rl::Rigidbody& body, const rl::Vec3& v) {
  rl::Rigidbody* rb = &body;
  const float k = _coefDrag * 0.5f * _frontalArea * 1.2041f;
  // v × |v| squares the speed but keeps its sign, so the force opposes motion both ways: at v.z =
  // -20 the product is -400k and the drag is +400k.
  const rl::Vec3 drag = -rl::Vec3(v.x * std::fabs(v.x) * k * _sideAreaMultiplier,
                                  v.y * std::fabs(v.y) * k * _sideAreaMultiplier, v.z * std::fabs(v.z) * k);
  rb->AddRelativeForce(drag);
  if (_canDrive) {
    const float r = _coefRollingResistance * 9.81f;
    // The push alters speed by r times the step length, which is less than r for steps under a
    // second, so above this threshold it cannot by itself reverse the car.
    if (std::fabs(v.z) >= r) rb->AddForce(transform().forward() * (-Sign(v.z) * r * rb->mass));
  }
  if (_addOffRoadForce) {
    rb->AddRelativeForce(rl::Vec3(0, 0, -1) * (_offRoadHit * 5000.f));
    rb->AddRelativeForce(rl::Vec3(0, 1, 0) * Random(_offRoadHit * 8000.f));
  }
  if (_addSlipForce) rb->AddRelativeForce(rl::Vec3(0, 1, 0) * Random(6000.f));
  // Both flags serve a single step, so whatever raises them must do so again for the force to
  // continue.
  _addOffRoadForce = false;
  _addSlipForce = false;
}

// ---- torques -----------------------------------------------------------------------------------

void CarEngine::ApplyMotorTorque() {
  // The curve is read between 1000 and 5500 whatever the wheels do: 0 reads as 1000, so a standing
  // car can pull away, and -3000 reads as 3000.
  const float rpm = std::clamp(std::max(std::fabs(_rpm), 1000.f), 1000.f, 5500.f);
  const float torque = _engineTorqueCurve.Evaluate(rpm) * _throttle * (_tractionControl ? _tractionScale : 1.f) *
                       _gearRatios[size_t(std::clamp(_currentGear, 0, 5))] * _diffRatio * _transmissionEfficiency;
  for (rl::WheelCollider* w : wheels_)
    if (w) w->motorTorque = torque;
  ShowEffect(reverseEffect, reverseShown_, wheels_[0] && wheels_[0]->rpm() < 0);
}

void CarEngine::ApplyBrakeTorque(const rl::Vec3& v) {
  float brake = 0;
  // With no throttle only engine braking is left; throttle against the motion adds the brakes in
  // proportion to the pedal.
  if (std::fabs(v.z) >= 0.01f && Sign(_throttle) != Sign(v.z))
    brake = _coefEngineBraking * _rpm / 60.f + _brakeTorque * std::fabs(_throttle);
  // Engine speed is negative when rolling backwards, which could make the sum negative, hence the
  // floor at 0. Under the handbrake the 10000 set by UpdateFriction has to stay.
  for (rl::WheelCollider* w : wheels_)
    if (w && _handbrake <= 0) w->brakeTorque = std::max(0.f, brake);
}

// ---- rpm and gearbox ---------------------------------------------------------------------------

void CarEngine::CalculateRpm() {
  rl::WheelCollider* rearLeft = wheels_[3];
  _rpm = (rearLeft ? rearLeft->rpm() : 0.f) * _gearRatios[size_t(std::clamp(_currentGear, 0, 5))] * _diffRatio;
  // Slipping: a front wheel spinning or locking, or a rear wheel sliding sideways; the first
  // wheel past its limit decides.
  _isSlipping = false;
  float forward = 0, sideways = 0;
  for (size_t i = 0; i < 4; ++i) {
    rl::WheelCollider* w = wheels_[i];
    if (!w) continue;
    // The peak is chosen by size but stored with its sign.
    if (std::fabs(w->forwardSlip()) > std::fabs(forward)) forward = w->forwardSlip();
    if (std::fabs(w->sidewaysSlip()) > std::fabs(sideways)) sideways = w->sidewaysSlip();
    // The loop goes on after the first slipping wheel because the peaks still need the remaining
    // wheels.
    if (_isSlipping) continue;
    if (i < 2 ? w->forwardSlip() > 0.3f : w->sidewaysSlip() > 0.15f) _isSlipping = true;
  }
  _forwardSlip = forward;
  _sidewaysSlip = sideways;
}

void CarEngine::UpdateGear(const rl::Vec3& v) {
  if (v.z * kMphFactor < 5) {
    _currentGear = 0;
  } else {
    // _rpm is not recalculated for the new gear until the next step.
    if (_currentGear >= 1 && _rpm < _autoRPMChangeDown) {
      --_currentGear;
      _gearChange = 0;
    }
    if (_currentGear <= 4 && _rpm > _autoRPMChangeUp) {
      ++_currentGear;
      // From full throttle, the next step with _gearChange still 0.5 gives 0.5, and one at 0.4
      // then gives 1 - 0.5 × 0.4 = 0.8, so drive returns smoothly after the shift.
      _gearChange = 0.5f;
      _throttle = 0;
    }
  }
  if (_tractionControl) {
    // Uses the slip just measured by CalculateRpm; the new scale, kept within 0..1, first acts on
    // the next step's motor torque.
    if (std::fabs(_forwardSlip) > _tractionControlSlip)
      _tractionScale = std::max(0.f, _tractionScale - _tractionControlStep);
    else _tractionScale = std::min(1.f, _tractionScale + _tractionControlStep);
  }
  Revs = _rpm / 5000.f;
}

// ---- gauges ------------------------------------------------------------------------------------

void CarEngine::UpdateGauges() {
  const float rate = Clamp01(engine().time().deltaTime * _NeedleSmoothing);
  if (rl::GameObject* n = SpeedNeedle.get()) {
    const float speed = std::fabs(speedTypeMPH ? GetCurrentMPH() : GetCurrentKPH());
    // 400 is the end of the dial in either unit, so 200 points halfway; faster than that the
    // needle runs past its range.
    const float target = Lerp(SpeedNeedleRotateRange.x, SpeedNeedleRotateRange.y, speed / 400.f);
    const float z = LerpAngle(n->transform().localEulerAngles().z, target, rate);
    n->transform().SetLocalEulerAngles({SpeedEulers.x, SpeedEulers.y, z});
  }
  if (rl::GameObject* n = RpmNeedle.get()) {
    // The dial ends at 9000: 4500 × 0.5 / 4500 = 0.5, half the range.
    const float target = Lerp(RpmNeedleRotateRange.x, RpmNeedleRotateRange.y, _rpm * 0.5f / 4500.f);
    const float z = LerpAngle(n->transform().localEulerAngles().z, target, rate * 0.5f);
    n->transform().SetLocalEulerAngles({RpmdEulers.x, RpmdEulers.y, z});
  }
}

}  // namespace redline::racingkit
