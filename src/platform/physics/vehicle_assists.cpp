// vehicle_assists.cpp — brakes, steering and what steadies the car.
// Owns: BrakeWheels (with ABS and engine braking), SteerWheels, ApplyStability (ESP and the
// steering assist), ApplyBodyForces (air drag, nitro push, airborne downforce), UpdateDrifting.
#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"

namespace rl {
namespace {
constexpr float kMinAssistSpeed = 5.f / 3.6f;  // m/s under which the assists rest
}

void VehicleController::BrakeWheels(const Pedals& p) {
  aids_.abs = false;
  const float dt = engine().time().fixedDeltaTime;
  const float ratio = std::fabs(CurrentRatio() * FinalDrive());
  const bool coasting = p.throttle < 0.05f && !drive_.shifting && drive_.direction != 0;
  for (int i = 0; i < 4; ++i) {
    WheelCollider& w = *wheels_[size_t(i)];
    float pedal = std::max(0.f, brakeTorque) * p.brake;
    if (coasting && IsDriven(i)) {
      const float share = engineBraking * maxEngineTorque * ratio / 4.f;
      pedal += share * std::clamp(drive_.engineRPM / std::max(maxEngineRPM, 1.f), 0.f, 1.f);
    }
    WheelHit hit;
    float& share = aids_.brakeShare[size_t(i)];
    if (ABS && p.brake > 0 && w.GetGroundHit(hit)) {
      // Keep the wheel from locking: never more than the tyre can take, and less while the
      // wheel slides past the slip of the tyre's peak.
      const float slip = -hit.forwardSlip * (w.rpm() >= 0 ? 1.f : -1.f);
      share = slip > w.forwardFriction.extremumSlip ? std::max(0.1f, share * 0.85f) : std::min(1.f, share + 2.f * dt);
      const float cap = share * 0.95f * w.forwardFriction.Peak() * hit.force * w.radius;
      if (pedal > cap) {
        pedal = cap;
        aids_.abs = true;
      }
    } else {
      share = 1;
    }
    const float hand = i >= 2 ? std::max(0.f, handbrakeTorque) * p.handbrake : 0.f;
    w.brakeTorque = pedal + hand;
  }
}

void VehicleController::SteerWheels(const Pedals& p) {
  const float t = std::clamp(readings_.speedKmh / std::max(maxSpeed, 1.f), 0.f, 1.f);
  float lock = maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * t;
  // At speed, turning the front wheels past what their grip can hold only makes them slide
  // (the car turns less the more it is steered). Full lock stops at the tightest turn the
  // tyres carry, v^2 / (mu g), plus a quarter of the front tyres' slip angle at their grip peak.
  const float v = readings_.speedKmh / 3.6f;
  if (gripLimitedSteering && v > 3.f) {
    const WheelCollider& front = *wheels_[0];
    const float wheelbase = std::fabs(wheels_[0]->gameObject()->transform().localPosition().z -
                                      wheels_[2]->gameObject()->transform().localPosition().z);
    const float mu = std::max(0.1f, front.sidewaysFriction.extremumValue * front.sidewaysFriction.stiffness);
    const float gripLock =
        glm::degrees(std::atan(wheelbase * mu * 9.81f / (v * v)) + 0.25f * front.sidewaysFriction.extremumSlip);
    lock = std::min(lock, gripLock);
  }
  wheels_[0]->steerAngle = wheels_[1]->steerAngle = p.steer * lock;
  wheels_[2]->steerAngle = wheels_[3]->steerAngle = 0;
}

void VehicleController::ApplyStability(const Pedals& p) {
  aids_.esp = false;
  Rigidbody& rb = *rigidbody();
  if (readings_.groundedWheels < 4) return;
  const Vec3 up = transform().up();
  const Vec3 fwd = transform().forward();
  const Vec3 v = rb.velocity();
  const Vec3 flat = v - up * glm::dot(v, up);
  const float speed = glm::length(flat);
  if (speed < kMinAssistSpeed) return;

  // Steering assist: turn the velocity part of the way towards the heading.
  const float scale = driftSettingsActive_ ? driftSettings.steerHelperScale : gripSettings.steerHelperScale;
  const float strength = std::clamp(steerHelperLinearVelStrength, 0.f, 1.f) * scale;
  if (strength > 0 && p.handbrake < 0.1f) {
    const Vec3 heading = glm::dot(flat, fwd) >= 0 ? fwd : -fwd;
    const float angle = std::atan2(glm::dot(glm::cross(flat, heading), up), glm::dot(flat, heading));
    if (std::fabs(angle) < 1.2f) {
      const Vec3 turned = glm::angleAxis(angle * strength * 0.1f, up) * flat;
      rb.SetVelocity(turned + up * glm::dot(v, up));
    }
  }

  // ESP: compare the yaw rate with what the steering asks for, brake one wheel against it.
  if (!ESP) return;
  const float vLong = glm::dot(v, fwd);
  const Vec3 front = wheels_[0]->transform().position() + wheels_[1]->transform().position();
  const Vec3 rear = wheels_[2]->transform().position() + wheels_[3]->transform().position();
  const float wheelbase = std::max(0.5f, glm::length(front - rear) * 0.5f);
  const float steer = glm::radians(wheels_[0]->steerAngle);
  const float gripLimit = 0.9f * 9.81f / std::max(speed, 1.f);
  const float wanted = std::clamp(vLong * std::tan(steer) / wheelbase, -gripLimit, gripLimit);
  const float actual = glm::dot(rb.angularVelocity(), up);  // > 0 turning right
  const float error = actual - wanted;
  if (std::fabs(error) < 0.15f) return;
  const bool oversteer = std::fabs(actual) > std::fabs(wanted);
  const bool turningRight = (oversteer ? actual : wanted) > 0;
  // Oversteer: brake the outer front; understeer: the inner rear. Either way, ease the drive.
  // The extra brake stays well inside what that tyre can take, so it never locks.
  const int target = oversteer ? (turningRight ? 0 : 1) : (turningRight ? 3 : 2);
  WheelCollider& w = *wheels_[size_t(target)];
  WheelHit hit;
  if (!w.GetGroundHit(hit)) return;
  const float k = std::clamp((std::fabs(error) - 0.15f) * 2.f, 0.f, 1.f);
  w.brakeTorque += k * (oversteer ? 0.9f : 0.4f) * w.forwardFriction.Peak() * hit.force * w.radius;
  for (WheelCollider* wheel : wheels_) wheel->motorTorque *= 1.f - k;
  aids_.esp = true;
}

void VehicleController::ApplyBodyForces(const Pedals&) {
  Rigidbody& rb = *rigidbody();
  const Vec3 v = rb.velocity();
  const float speed = glm::length(v);
  if (aerodynamicDrag > 0 && speed > 0.01f) rb.AddForce(-v * (aerodynamicDrag * speed));
  // Nitro pushes the car on, even where the tyres could take no more torque.
  if (drive_.boosting && readings_.groundedWheels > 0 && readings_.speedKmh < maxSpeed * nosSpeedBonus)
    rb.AddForce(transform().forward() * (rb.mass * nosPush * (boostInput - 1.f)));
  if (readings_.groundedWheels == 0 && !dontApplyDownforce && airborneDownforce > 0) {
    const PhysicsWorld* world = PhysicsWorld::Find(gameObject()->scene()->engine());
    const float g = world ? glm::length(world->gravity()) : 9.81f;
    rb.AddForce(-transform().up() * (airborneDownforce * g));
  }
}

void VehicleController::UpdateDrifting() {
  float slip = 0;
  for (int i = 2; i < 4; ++i)
    if (wheels_[size_t(i)]->isGrounded()) slip = std::max(slip, std::fabs(wheels_[size_t(i)]->sidewaysSlip()));
  readings_.drifting = slip > driftSlipThreshold && readings_.speedKmh > driftMinSpeed;
}

}  // namespace rl
