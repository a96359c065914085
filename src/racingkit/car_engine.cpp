// car_engine.cpp — the kit's car model: start-up, the driver's input, speed readings, fields.
//
// Sections: registry · start-up · input · readings · fields
#include "racingkit/car_engine.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/templates.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/ui/ui_fields.h"
#include "platform/engine/field_reader.h"
#include "racingkit/wheel_effects.h"

namespace redline::racingkit {

namespace {
// Binds a car's visible parts, wheel colliders and effects to its model and turns each step's
// driver input into steering, lights, smoke and sound. Awake lists the car for other drivers to
// find, Start caches raw pointers to its parts and writes the suspension and friction numbers into
// the wheels, and GetInput then works from those cached arrays. Torques are not applied here:
// GetInput leaves throttle and brake in fields for the physics step. The arrays share one order,
// front-right, front-left, rear-right, rear-left, so an index below 2 is a front wheel.
std::vector<CarEngine*>& Registry() {
  static std::vector<CarEngine*> all;
  return all;
}
}  // namespace

// ---- registry ----------------------------------------------------------------------------------

const std::vector<CarEngine*>& CarEngine::All() { return Registry(); }

void CarEngine::Awake() {
  // The list holds bare pointers and owns nothing, so each car added here has to be taken out
  // again in OnDestroy. All() hands out the list itself, which means that creating or destroying a
  // car while looping over it changes the loop's range.
  Registry().push_back(this);
  body_ = gameObject()->GetComponent<rl::Rigidbody>();
  bodyBox_ = gameObject()->GetComponent<rl::BoxCollider>();
}

void CarEngine::OnDestroy() {
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

rl::Rigidbody* CarEngine::body() const { return body_.get(); }

// ---- start-up ----------------------------------------------------------------------------------

void CarEngine::Start() {
  // The references are resolved once; the loops below read these arrays, so assigning another
  // wheel to a field after Start does not reach them. A missing part stays null and is skipped by
  // each loop.
  wheelMeshes_ = {_FRWheel.get(), _FLWheel.get(), _RRWheel.get(), _RLWheel.get()};
  wheels_ = {_wheelCollider_Fr.get(), _wheelCollider_Fl.get(), _wheelCollider_Rr.get(), _wheelCollider_Rl.get()};
  effects_ = {_wheelEffects_Fr.get(), _wheelEffects_Fl.get(), _wheelEffects_Rr.get(), _wheelEffects_Rl.get()};
  // Multiplying by a large odd number spreads neighbouring instance ids apart, so cars differ in
  // their bumps. Setting the lowest bit keeps the seed from ever being zero.
  random_ = uint32_t(instanceId() * 2654435761u) | 1u;
  // Objects and flags must start out agreeing, because ShowEffect acts only when the wanted state
  // differs from the flag.
  if (auto* b = brakeEffects.get()) b->SetActive(false);
  if (auto* r = reverseEffect.get()) r->SetActive(false);
  brakeShown_ = reverseShown_ = false;
  _tractionScale = 1;
  // The marker's world position is turned into the car's local space, the space in which it is
  // handed to the body.
  if (rl::Rigidbody* rb = body(); rb && _centerOfMass)
    rb->centerOfMass = transform().InverseTransformPoint(_centerOfMass->transform().position());
  _cachedForwardsStiffness = _forwardsWFC.stiffness;
  // Taken before MoveWheelMeshes first overwrites the meshes' rotations; it keeps how each mesh
  // was modelled relative to its wheel.
  for (size_t i = 0; i < 4; ++i)
    meshRotations_[i] = wheelMeshes_[i] ? wheelMeshes_[i]->transform().localRotation() : rl::IdentityQuat();
  // Needs wheels_ filled in above, otherwise every slot is null and no wheel is configured.
  SetUpWheels();
  speedTypeMPH = speedType == SpeedType::MPH;
  setUp_ = true;
}

void CarEngine::SetUpWheels() {
  for (size_t i = 0; i < 4; ++i) {
    rl::WheelCollider* w = wheels_[i];
    if (!w) continue;
    const bool front = i < 2;
    w->radius = _wheelRadius;
    w->suspensionDistance = _suspensionRange;
    w->suspensionSpring.spring = front ? _suspensionSpringFront : _suspensionSpringRear;
    w->suspensionSpring.damper = _suspensionDamper;
    w->suspensionSpring.targetPosition = _suspensionTarget;
    w->mass = 150;
    w->wheelDampingRate = 1.25f;
    w->forceAppPointDistance = 0;
    w->sidewaysFriction = _sidewaysWFC;
    w->forwardFriction = _forwardsWFC;
  }
}

// ---- input ---------------------------------------------------------------------------------------

void CarEngine::GetInput(float steering, float accel, float footbrake, float handbrake) {
  // The wheel colliders run after FixedUpdate, so the poses read here are those of the previous
  // physics step.
  MoveWheelMeshes();
  steering = std::clamp(steering, -1.f, 1.f);
  // Stored unclamped, unlike the other inputs; negative values pass through because they mean
  // braking or reversing.
  _controllerThrottle = accel;
  // Flips the pedal's sign: -0.6 becomes 0.6, and a positive value counts as no braking.
  BrakeInput = -std::clamp(footbrake, -1.f, 0.f);
  handbrake = std::clamp(handbrake, 0.f, 1.f);  // taken, and not used

  // Steering lock: the player's shrinks with speed; the computer's is always the full lock.
  const float speed = CurrentSpeed();
  // With a 30 degree maximum, speed 60 gives 30 / 60 * 10 = 5 degrees, while speed 5 gives 60,
  // which the next line brings back to 30. The test for zero avoids dividing by it at rest.
  float lock = speed > 0 ? float(_maximumTurn) / speed * 10.f : float(_maximumTurn);
  if (lock > 30.f || !_isPlayer) lock = float(_maximumTurn);
  _steer = steering * lock;
  for (size_t i = 0; i < 2; ++i)
    if (wheels_[i]) wheels_[i]->steerAngle = _steer;

  // The front-right wheel alone decides both effects; without it the rpm reads 0, so the reverse
  // effect stays hidden.
  const float firstRpm = wheels_[0] ? wheels_[0]->rpm() : 0.f;
  ShowEffect(brakeEffects, brakeShown_, BrakeInput != 0 && firstRpm > -0.01f);
  ShowEffect(reverseEffect, reverseShown_, firstRpm < 0);

  if (interiorActive == 1)
    if (rl::GameObject* sw = steeringWheel.get()) {
      const rl::Vec3 e = sw->transform().localEulerAngles();
      // Uses the raw steering input, not the speed-reduced _steer, so the interior wheel turns
      // fully at any speed: full input with a maximum of 30 gives 45 degrees about z.
      const rl::Quat target = rl::QuatFromEuler({e.x, e.y, steering * float(_maximumTurn) * 1.5f});
      // Each call covers a share of the remaining angle, 0.05 of it at a deltaTime of 0.02. The
      // clamp stops a long frame from overshooting the target.
      const float t = std::clamp(engine().time().deltaTime * 2.5f, 0.f, 1.f);
      sw->transform().SetLocalRotation(glm::slerp(sw->transform().localRotation(), target, t));
    }
  UpdateWheelEffects();
}

void CarEngine::MoveWheelMeshes() {
  for (size_t i = 0; i < 4; ++i) {
    rl::WheelCollider* w = wheels_[i];
    rl::GameObject* mesh = wheelMeshes_[i];
    if (!w || !mesh) continue;
    rl::Vec3 p;
    rl::Quat q;
    w->GetWorldPose(p, q);
    mesh->transform().SetPosition(p);
    // The mesh's own rotation goes on the right so that it applies first, inside the wheel's
    // frame; without it a mesh modelled at an angle would sit wrongly on its axle.
    mesh->transform().SetRotation(q * meshRotations_[i]);
  }
}

void CarEngine::UpdateWheelEffects() {
  for (size_t i = 0; i < 4; ++i) {
    WheelEffects* fx = effects_[i];
    rl::WheelCollider* w = wheels_[i];
    if (!fx || !w) continue;
    // Slip is signed, so its size is compared: a locked wheel and a spinning one both count, as do
    // slides to either side.
    const bool skidding = std::fabs(w->forwardSlip()) >= _slipfactor || std::fabs(w->sidewaysSlip()) >= _slipfactor;
    if (skidding) {
      fx->EmitTyreSmoke();
      // One skid sound per car: a wheel starts its own only while the other three are silent.
      // Smoke is not limited this way.
      bool otherPlaying = false;
      for (size_t j = 0; j < 4; ++j)
        if (j != i && effects_[j] && effects_[j]->PlayingAudio()) otherPlaying = true;
      if (!otherPlaying) fx->PlayAudio();
    } else {
      fx->StopAudio();
      fx->EndSkidTrail();
    }
  }
}

// ---- readings ------------------------------------------------------------------------------------

rl::Vec3 CarEngine::LocalVelocity() const {
  const rl::Rigidbody* rb = body();
  return rb ? LocalVelocity(*rb) : rl::Vec3(0);
}

rl::Vec3 CarEngine::LocalVelocity(const rl::Rigidbody& rb) const {
  // The inverse rotation takes world velocity into the car's frame, where z is forwards and x
  // sideways.
  return glm::inverse(transform().rotation()) * rb.velocity();
}

void CarEngine::ShowEffect(const rl::Ref<rl::GameObject>& effect, bool& shown, bool show) {
  if (shown == show) return;
  // The flag follows the request even when no object is assigned.
  shown = show;
  if (rl::GameObject* o = effect.get()) o->SetActive(show);
}

// Negative when rolling backwards, and blind to sideways sliding.
float CarEngine::GetCurrentMPS() const { return LocalVelocity().z; }
float CarEngine::GetCurrentMPH() const { return GetCurrentMPS() * kMphFactor; }
float CarEngine::GetCurrentKPH() const { return GetCurrentMPS() * kKphFactor; }

float CarEngine::CurrentSpeed() const {
  const rl::Rigidbody* rb = body();
  // Counts motion in every direction and is never negative. At 10 m/s forwards and 5 sideways it
  // reads about 36.2, where GetCurrentMPH reads about 32.4.
  return rb ? glm::length(rb->velocity()) * kMphFactor : 0.f;
}

// With the engine off, the reading follows the throttle instead: 0.5 shows 2250, and a negative
// throttle shows 0.
float CarEngine::GetCurrentRPM() const { return _start ? _rpm : std::max(_controllerThrottle, 0.f) * 4500.f; }

// ---- fields --------------------------------------------------------------------------------------

namespace {
void Curve(rl::FieldReader& r, const char* key, rl::WheelFrictionCurve& c) {
  rl::FieldReader curve = r.Section(key);
  // A curve missing from the data keeps the values it already has.
  if (curve.present()) rl::ReadFrictionCurve(curve, c);
}
}  // namespace

// Start copies radius, suspension and friction into the wheel colliders, so values have to be
// loaded before it runs to be part of that set-up.
void CarEngine::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader r(data, context, *gameObject());
  r.Float("_suspensionRange", _suspensionRange);
  r.Float("_suspensionDamper", _suspensionDamper);
  r.Float("_suspensionTarget", _suspensionTarget);
  r.Float("_suspensionSpringFront", _suspensionSpringFront);
  r.Float("_suspensionSpringRear", _suspensionSpringRear);
  r.Float("_slipfactor", _slipfactor);
  r.Float("_sidewaysStiffnessOverride", _sidewaysStiffnessOverride);
  if (r.Has("_FRWheel")) _FRWheel = r.Object("_FRWheel");
  if (r.Has("_FLWheel")) _FLWheel = r.Object("_FLWheel");
  if (r.Has("_RRWheel")) _RRWheel = r.Object("_RRWheel");
  if (r.Has("_RLWheel")) _RLWheel = r.Object("_RLWheel");
  if (r.Has("_wheelCollider_Fr")) _wheelCollider_Fr = r.ComponentAt<rl::WheelCollider>("_wheelCollider_Fr");
  if (r.Has("_wheelCollider_Fl")) _wheelCollider_Fl = r.ComponentAt<rl::WheelCollider>("_wheelCollider_Fl");
  if (r.Has("_wheelCollider_Rr")) _wheelCollider_Rr = r.ComponentAt<rl::WheelCollider>("_wheelCollider_Rr");
  if (r.Has("_wheelCollider_Rl")) _wheelCollider_Rl = r.ComponentAt<rl::WheelCollider>("_wheelCollider_Rl");
  if (r.Has("_wheelEffects_Fr")) _wheelEffects_Fr = r.ComponentAt<WheelEffects>("_wheelEffects_Fr");
  if (r.Has("_wheelEffects_Fl")) _wheelEffects_Fl = r.ComponentAt<WheelEffects>("_wheelEffects_Fl");
  if (r.Has("_wheelEffects_Rr")) _wheelEffects_Rr = r.ComponentAt<WheelEffects>("_wheelEffects_Rr");
  if (r.Has("_wheelEffects_Rl")) _wheelEffects_Rl = r.ComponentAt<WheelEffects>("_wheelEffects_Rl");
  r.Float("_wheelRadius", _wheelRadius);
  r.Int("_maximumTurn", _maximumTurn);
  r.Int("_minimumTurn", _minimumTurn);
  if (r.Has("steeringWheel")) steeringWheel = r.Object("steeringWheel");
  r.Int("interiorActive", interiorActive);
  rl::ReadCurve(r, "_engineTorqueCurve", _engineTorqueCurve);
  r.Float("_transmissionEfficiency", _transmissionEfficiency);
  if (std::vector<float> g; r.List("_gearRatios", g)) {
    // All six ratios are replaced or none: a list of another length is reported and the current
    // ratios stay, which also keeps the copy within the fixed array.
    if (g.size() != _gearRatios.size()) r.Error("_gearRatios", "expected six numbers");
    else std::copy(g.begin(), g.end(), _gearRatios.begin());
  }
  r.Float("_autoRPMChangeUp", _autoRPMChangeUp);
  r.Float("_autoRPMChangeDown", _autoRPMChangeDown);
  r.Float("_diffRatio", _diffRatio);
  r.Float("_brakeTorque", _brakeTorque);
  r.Float("_coefEngineBraking", _coefEngineBraking);
  r.Bool("_tractionControl", _tractionControl);
  r.Float("_tractionControlStep", _tractionControlStep);
  r.Float("_tractionControlSlip", _tractionControlSlip);
  r.Float("_frontalArea", _frontalArea);
  r.Float("_sideAreaMultiplier", _sideAreaMultiplier);
  r.Float("_coefDrag", _coefDrag);
  r.Float("_coefRollingResistance", _coefRollingResistance);
  if (r.Has("SpeedNeedle")) SpeedNeedle = r.Object("SpeedNeedle");
  if (r.Has("RpmNeedle")) RpmNeedle = r.Object("RpmNeedle");
  r.Vec2("SpeedNeedleRotateRange", SpeedNeedleRotateRange);
  r.Vec2("RpmNeedleRotateRange", RpmNeedleRotateRange);
  r.Vec3("SpeedEulers", SpeedEulers);
  r.Vec3("RpmdEulers", RpmdEulers);
  r.Float("_NeedleSmoothing", _NeedleSmoothing);
  r.Enum(
      "speedType", speedType,
      [](std::string_view s) -> std::optional<SpeedType> {
        if (s == "MPH") return SpeedType::MPH;
        if (s == "KPH") return SpeedType::KPH;
        // Matching is exact and case-sensitive, so "mph" is not recognised.
        return std::nullopt;
      },
      "speed unit");
  if (r.Has("brakeEffects")) brakeEffects = r.Object("brakeEffects");
  if (r.Has("reverseEffect")) reverseEffect = r.Object("reverseEffect");
  r.Bool("_start", _start);
  r.Bool("_isPlayer", _isPlayer);
  r.Bool("_canDrive", _canDrive);
  r.Float("_topSpeed", _topSpeed);
  if (r.Has("_centerOfMass")) _centerOfMass = r.Object("_centerOfMass");
  Curve(r, "_forwardsWFC", _forwardsWFC);
  Curve(r, "_sidewaysWFC", _sidewaysWFC);
  Curve(r, "_brakeWFC", _brakeWFC);
  Curve(r, "_hand_brakeWFC", _hand_brakeWFC);
  Curve(r, "_handbrakeFWFC", _handbrakeFWFC);
}

}  // namespace redline::racingkit
