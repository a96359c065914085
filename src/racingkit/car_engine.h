// car_engine.h — the racing kit's own car model: four wheel colliders driven from a torque
// curve through a six-speed automatic gearbox, with aerodynamic drag, rolling resistance,
// engine braking, optional traction control, and a speedometer and rev counter.
//
// A driver (CarControl for the player, AiControl for the computer) calls GetInput once per
// physics step; the engine's own physics step then sets the wheels' friction, adds the
// resistances, and hands each wheel its motor and brake torque, before the wheel colliders run
// (they run after every FixedUpdate). Braking is done by pushing the throttle against the
// direction of travel: a negative throttle while rolling forwards brakes, at rest it reverses.
//
// Sections of the implementation: car_engine.cpp (start-up, input, readings, fields),
// car_engine_step.cpp (the physics step: friction, resistance, torques, rpm, gearbox, gauges).
//
// Speed units: the readings are the kit's own — GetCurrentMPH() is the forward speed (m/s)
// times 3.2369363, GetCurrentKPH() times 4.6, CurrentSpeed() the whole speed times 3.2369363;
// `_topSpeed` is in CurrentSpeed units. Angles in degrees, torques in N·m, rpm per minute.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/physics/wheel_friction_curve.h"
#include "platform/tween/curve.h"

namespace rl {
class BoxCollider;
class Rigidbody;
class WheelCollider;
}  // namespace rl

namespace redline::racingkit {

class WheelEffects;

enum class SpeedType { MPH = 0, KPH = 1 };

class CarEngine : public rl::Component {
 public:
  static constexpr float kMphFactor = 3.2369363f;  // the kit's "mph" per m/s
  static constexpr float kKphFactor = 4.6f;        // the kit's "km/h" per m/s

  // ---- suspension
  float _suspensionRange = 0.025f;      // travel, m
  float _suspensionDamper = 350;        // N·s/m
  float _suspensionTarget = 0.5f;       // rest point along the travel, 0..1
  float _suspensionSpringFront = 9250;  // N/m
  float _suspensionSpringRear = 2250;   // N/m

  // ---- grip
  float _slipfactor = 1;
  float _sidewaysStiffnessOverride = -1;  // -1: none; otherwise for the next physics step only

  // ---- wheels (front-right, front-left, rear-right, rear-left)
  rl::Ref<rl::GameObject> _FRWheel, _FLWheel, _RRWheel, _RLWheel;  // visible wheel meshes
  rl::Ref<rl::WheelCollider> _wheelCollider_Fr, _wheelCollider_Fl, _wheelCollider_Rr, _wheelCollider_Rl;
  rl::Ref<WheelEffects> _wheelEffects_Fr, _wheelEffects_Fl, _wheelEffects_Rr, _wheelEffects_Rl;
  float _wheelRadius = 0.4f;  // m

  // ---- steering
  int _maximumTurn = 30;                  // degrees of front-wheel lock
  int _minimumTurn = 12;                  // kept for content; not used
  rl::Ref<rl::GameObject> steeringWheel;  // the interior steering wheel
  int interiorActive = 0;                 // 1: the interior wheel and gauges move

  // ---- engine
  rl::Curve _engineTorqueCurve;  // N·m by rpm
  float _transmissionEfficiency = 0.7f;
  std::array<float, 6> _gearRatios{2.3f, 1.78f, 1.3f, 1.0f, 0.74f, 0.5f};
  float _autoRPMChangeUp = 4500;
  float _autoRPMChangeDown = 2000;
  float _diffRatio = 3.42f;
  float _brakeTorque = 1000;  // N·m per wheel at full brake
  float _coefEngineBraking = 0.54f;

  // ---- traction control
  bool _tractionControl = false;
  float _tractionControlStep = 0.05f;
  float _tractionControlSlip = 0.3f;
  float _tractionScale = 1;

  // ---- resistance
  float _frontalArea = 2;  // m²
  float _sideAreaMultiplier = 3;
  float _coefDrag = 0.25f;
  float _coefRollingResistance = 0.01f;

  // ---- gauges
  rl::Ref<rl::GameObject> SpeedNeedle, RpmNeedle;
  rl::Vec2 SpeedNeedleRotateRange{0, 0};  // z angle at 0 and at full scale (degrees)
  rl::Vec2 RpmNeedleRotateRange{0, 0};
  rl::Vec3 SpeedEulers{0}, RpmdEulers{0};  // the needles' start angles
  float _NeedleSmoothing = 1;
  SpeedType speedType = SpeedType::KPH;
  bool speedTypeMPH = false;

  // ---- effects
  rl::Ref<rl::GameObject> brakeEffects, reverseEffect;

  // ---- state
  bool _start = true;  // the engine runs
  bool _isPlayer = false;
  bool _canDrive = true;
  float _topSpeed = 180;  // CurrentSpeed units
  rl::Ref<rl::GameObject> _centerOfMass;
  float BrakeInput = 0;  // 0..1
  float Revs = 0;        // rpm / 5000
  float _controllerThrottle = 0;
  float _throttle = 0;
  float _steer = 0;  // degrees
  float _handbrake = 0;
  float _gearChange = 0;  // seconds left of a shift
  float _rpm = 1000;
  int _currentGear = 0;
  bool _isSlipping = false;
  bool _addSlipForce = false;
  bool _addOffRoadForce = false;
  float _offRoadHit = 0;  // share of the wheels off the road, 0..1
  float _forwardSlip = 0;
  float _sidewaysSlip = 0;
  float _cachedForwardsStiffness = 1;

  // Friction curves (extremum slip, extremum value, asymptote slip, asymptote value, stiffness).
  rl::WheelFrictionCurve _forwardsWFC{0.4f, 1, 0.8f, 0.55f, 1};
  rl::WheelFrictionCurve _sidewaysWFC{0.11f, 1, 2.5f, 0.55f, 0.75f};
  rl::WheelFrictionCurve _brakeWFC{1.1f, 1.5f, 2, 0.65f, 1};
  rl::WheelFrictionCurve _hand_brakeWFC{0.4f, 1, 0.8f, 0.55f, 0.2f};
  rl::WheelFrictionCurve _handbrakeFWFC{1, 1, 2, 0.5f, 2.5f};  // set up, not applied

  // ---- operations
  // This step's driver inputs: steering -1..1, accel -1..1 (negative brakes or reverses),
  // footbrake -1..0 (the brake pedal's share), handbrake (no effect).
  void GetInput(float steering, float accel, float footbrake, float handbrake);
  float GetCurrentMPH() const;  // forward speed × 3.2369363
  float GetCurrentKPH() const;  // forward speed × 4.6
  float GetCurrentMPS() const;  // forward speed, m/s
  float CurrentSpeed() const;   // |velocity| × 3.2369363
  float GetCurrentRPM() const;
  int GetCurrentGear() const { return _currentGear; }
  float GetTopSpeed() const { return _topSpeed; }
  void SetSidewaysStiffnessOverride(float stiffnessOverride) { _sidewaysStiffnessOverride = stiffnessOverride; }
  static float Convert_Miles_Per_Hour_To_Meters_Per_Second(float value) { return value * 0.44704f; }
  static float Convert_Meters_Per_Second_To_Miles_Per_Hour(float value) { return value * 2.2369363f; }

  rl::Rigidbody* body() const;
  // The car body's box (the first BoxCollider on the car's object), for drivers that check
  // whether cars touch; null without one.
  const rl::BoxCollider* bodyBox() const { return bodyBox_.get(); }
  // The four wheel colliders in the order front-right, front-left, rear-right, rear-left.
  const std::array<rl::WheelCollider*, 4>& wheels() const { return wheels_; }
  // Every live CarEngine of this engine's scenes (for drivers that look at other cars).
  static const std::vector<CarEngine*>& All();

  // Fields as named above; object references ("_FRWheel", "_wheelCollider_Fr", "_centerOfMass",
  // ...) are paths in the template; "_engineTorqueCurve" is a list of [rpm, N·m] keys;
  // "speedType" is "MPH" or "KPH"; the friction curves are {extremumSlip, ...} objects.
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  // car_engine_step.cpp
  void UpdateFriction(const rl::Vec3& localVelocity);
  void CalculateResistance(rl::Rigidbody& body, const rl::Vec3& localVelocity);
  void ApplyMotorTorque();
  void ApplyBrakeTorque(const rl::Vec3& localVelocity);
  void CalculateRpm();
  void UpdateGear(const rl::Vec3& localVelocity);
  // Shows or hides an effect object, touching it only when that changes.
  static void ShowEffect(const rl::Ref<rl::GameObject>& effect, bool& shown, bool show);
  void UpdateGauges();
  void UpdateOffRoad();
  float Random(float max);  // 0..max
  // car_engine.cpp
  void SetUpWheels();
  void MoveWheelMeshes();
  void UpdateWheelEffects();
  rl::Vec3 LocalVelocity() const;
  rl::Vec3 LocalVelocity(const rl::Rigidbody& body) const;
  bool brakeShown_ = false, reverseShown_ = false;

  std::array<rl::WheelCollider*, 4> wheels_{};
  std::array<rl::GameObject*, 4> wheelMeshes_{};
  std::array<WheelEffects*, 4> effects_{};
  std::array<rl::Quat, 4> meshRotations_{};  // each wheel mesh's own local rotation
  uint32_t random_ = 1;                      // for the off-road and slip bumps
  rl::Ref<rl::Rigidbody> body_;
  rl::Ref<rl::BoxCollider> bodyBox_;
  // What each wheel stood on last, and whether that was off the road (tags read once).
  std::array<uint64_t, 4> lastGround_{};  // instance ids (0: none yet)
  std::array<bool, 4> lastOffRoad_{};
  bool setUp_ = false;
};

}  // namespace redline::racingkit
