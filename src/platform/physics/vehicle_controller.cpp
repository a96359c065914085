// vehicle_controller.cpp — the vehicle controller's lifecycle, the order of its physics
// step, its readings and the tyre presets. Owns: Start, FixedUpdate, OnDisable,
// OnCollisionEnter (impacts are resolved in vehicle_damage.cpp), ApplyGripSettings, ApplyDriftSettings, ResetInputs,
// the sound readings.
#include "platform/physics/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

namespace rl {

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

Rigidbody* VehicleController::rigidbody() const {
  return gameObject() ? gameObject()->GetComponent<Rigidbody>() : nullptr;
}

WheelCollider* VehicleController::wheel(int index) const {
  switch (index) {
    case 0: return wheelFL.get();
    case 1: return wheelFR.get();
    case 2: return wheelRL.get();
    case 3: return wheelRR.get();
    default: return nullptr;
  }
}

bool VehicleController::FindWheels() {
  // Searches the children only while a corner is unset; corners already assigned keep their wheel.
  if (!wheelFL || !wheelFR || !wheelRL || !wheelRR) {
    // Unset: the wheel colliders below the car, sorted by where they sit.
    std::vector<WheelCollider*> found;
    gameObject()->GetComponentsInChildren(found, true);
    for (WheelCollider* w : found) {
      const Vec3 p = transform().InverseTransformPoint(w->transform().position());
      // The car's local axes pick the corner: a wheel at x −0.8, z 1.3 is front left. Zero counts
      // as front and as right, and the first wheel found for a corner keeps it.
      Ref<WheelCollider>& slot = p.z >= 0 ? (p.x < 0 ? wheelFL : wheelFR) : (p.x < 0 ? wheelRL : wheelRR);
      if (!slot) slot = w;
    }
  }
  // Refilled on each call, so the cache follows the four references. The step methods index
  // wheels_ without null checks and rely on this having returned true.
  for (int i = 0; i < 4; ++i) wheels_[size_t(i)] = wheel(i);
  return wheels_[0] && wheels_[1] && wheels_[2] && wheels_[3];
}

void VehicleController::Start() {
  if (!FindWheels())
    LogError("VehicleController on \"" + gameObject()->name() + "\" needs four WheelColliders (FL, FR, RL, RR)");
  if (Rigidbody* rb = rigidbody()) {
    // A car covers 0.8 m a step at 150 km/h, more than a barrier is thick.
    rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
  } else {
    LogError("VehicleController on \"" + gameObject()->name() + "\" needs a Rigidbody on its object");
  }
  // The tyres take the preset chosen so far (grip unless drift was asked for already).
  if (driftSettingsActive_) ApplyDriftSettings();
  else ApplyGripSettings();
  readings_.lastVelocity = rigidbody() ? rigidbody()->velocity() : Vec3(0);
  readings_.recentVelocities.fill(readings_.lastVelocity);
}

void VehicleController::FixedUpdate() {
  Rigidbody* rb = rigidbody();
  if (!rb || !FindWheels()) return;
  const float dt = engine().time().fixedDeltaTime;
  ReadState();
  ResolveImpact();
  if (repairNow) {
    RepairBody();
    repairNow = false;
  }
  const Pedals p = CurrentPedals();
  UpdateGearbox(p, dt);
  UpdateEngine(p, dt);
  DriveWheels(p);
  BrakeWheels(p);
  SteerWheels(p);
  ApplyStability(p);
  ApplyBodyForces(p);
  UpdateDrifting();
  readings_.lastVelocity = rb->velocity();
  auto& recent = readings_.recentVelocities;
  std::rotate(recent.rbegin(), recent.rbegin() + 1, recent.rend());
  recent[0] = readings_.lastVelocity;
}

void VehicleController::OnDisable() {
  // A disabled controller leaves the car rolling freely.
  for (int i = 0; i < 4; ++i)
    if (WheelCollider* w = wheel(i)) {
      w->motorTorque = 0;
      w->brakeTorque = 0;
    }
  drive_.engineTorque = 0;
  drive_.boosting = false;
}

void VehicleController::OnCollisionEnter(const Contact& other) {
  ++readings_.collisions;
  // Measured over the next steps (ResolveImpact): the solver may take a few steps to stop
  // the car, and something knocked over may hand it back most of its speed.
  if (!pending_.any) {
    pending_.any = true;
    pending_.stepsLeft = kImpactSteps;
    pending_.strengthKmh = 0;
    pending_.before = velocityBeforeHit();
    pending_.point = other.point;
    pending_.normal = other.normal;
    pending_.other = other.other;
  }
}

void VehicleController::ReadState() {
  Rigidbody* rb = rigidbody();
  const Vec3 v = rb->velocity();
  readings_.speedKmh = glm::length(v) * 3.6f;
  readings_.forwardSpeed = glm::dot(v, transform().forward());
  int grounded = 0;
  for (WheelCollider* w : wheels_) grounded += w->isGrounded() ? 1 : 0;
  readings_.groundedWheels = grounded;
}

VehicleController::Pedals VehicleController::CurrentPedals() const {
  Pedals p;
  if (!canControl) {
    // The handbrake still works without control; throttle, brake and steer keep their zero
    // defaults.
    p.handbrake = std::clamp(handbrakeInput, 0.f, 1.f);
    return p;
  }
  const float gas = std::clamp(gasInput, 0.f, 1.f);
  const float brake = std::clamp(brakeInput, 0.f, 1.f);
  // With brakeInput 1 and gasInput 0 in reverse, throttle becomes 1 and brake 0. Manual gears
  // never swap the pedals.
  const bool swapped = automaticGear && drive_.direction < 0;  // reversing: the brake drives
  p.throttle = swapped ? brake : gas;
  p.brake = swapped ? gas : brake;
  p.steer = std::clamp(steerInput, -1.f, 1.f);
  p.handbrake = std::clamp(handbrakeInput, 0.f, 1.f);
  return p;
}

void VehicleController::ApplyTyres(const TyreSettings& t) {
  // With a wheel missing no tyre changes, yet the callers still record their preset, and Start
  // applies the recorded one.
  if (!FindWheels()) return;
  wheels_[0]->forwardFriction = wheels_[1]->forwardFriction = t.frontForward;
  wheels_[0]->sidewaysFriction = wheels_[1]->sidewaysFriction = t.frontSideways;
  wheels_[2]->forwardFriction = wheels_[3]->forwardFriction = t.rearForward;
  wheels_[2]->sidewaysFriction = wheels_[3]->sidewaysFriction = t.rearSideways;
}

void VehicleController::ApplyGripSettings() {
  ApplyTyres(gripSettings);
  driftSettingsActive_ = false;
}

void VehicleController::ApplyDriftSettings() {
  ApplyTyres(driftSettings);
  driftSettingsActive_ = true;
}

void VehicleController::ResetInputs() {
  gasInput = brakeInput = steerInput = handbrakeInput = 0;
  // Boost rests at 1, not 0, because the nitro push scales with boostInput − 1.
  boostInput = 1;
}

float VehicleController::EngineSoundPitch() const {
  // The floor of 1 avoids dividing by zero when both rpm limits are equal. With the defaults, 3900
  // rpm is halfway from 800 to 7000 and gives pitch 1.3.
  const float span = std::max(1.f, maxEngineRPM - minEngineRPM);
  const float t = std::clamp((drive_.engineRPM - minEngineRPM) / span, 0.f, 1.f);
  return minEngineSoundPitch + (maxEngineSoundPitch - minEngineSoundPitch) * t;
}

float VehicleController::EngineSoundVolume() const {
  // In reverse the brake pedal can also raise the volume, and the stronger pedal wins. Raw inputs
  // are read here, so canControl has no effect on the sound.
  const float load = std::clamp(std::max(gasInput, drive_.direction < 0 ? brakeInput : 0.f), 0.f, 1.f);
  return minEngineSoundVolume + (maxEngineSoundVolume - minEngineSoundVolume) * load;
}

}  // namespace rl
