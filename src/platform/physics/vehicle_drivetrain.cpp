// vehicle_drivetrain.cpp — engine, gearbox, turbo and nitro of the vehicle controller.
// Owns: ChangeGear, GearUp, GearDown, UpdateGearbox, UpdateEngine, DriveWheels (with the
// traction control that limits it), FinalDrive.
#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"

namespace rl {
namespace {
constexpr float kRadPerSecToRPM = 60.f / 6.28318530718f;
constexpr float kStandstill = 0.5f;  // m/s under which the car counts as standing

// Share of the peak torque at this rpm: rises from idle to the peak, falls towards the limit.
float TorqueCurve(float rpm, float idle, float peak, float limit) {
  peak = std::clamp(peak, idle + 1.f, limit - 1.f);
  if (rpm <= peak) {
    const float t = std::clamp((peak - rpm) / (peak - idle), 0.f, 1.f);
    return 1.f - 0.45f * t * t;
  }
  const float t = std::clamp((rpm - peak) / (limit - peak), 0.f, 1.f);
  return 1.f - 0.35f * t * t;
}

float Approach(float value, float target, float rate, float dt) {
  return value + (target - value) * (1.f - std::exp(-rate * dt));
}
}  // namespace

// ---- gearbox -----------------------------------------------------------------------------------

void VehicleController::ChangeGear(int gear) {
  if (drive_.shifting || gearRatios.empty()) return;
  gear = std::clamp(gear, -1, gearCount() - 1);
  const int targetDirection = gear < 0 ? -1 : 1;
  if (gear == drive_.gear && targetDirection == drive_.direction) return;
  drive_.shiftTarget = gear;
  if (gearShiftingDelay <= 0) {
    drive_.gear = std::max(gear, 0);
    drive_.direction = targetDirection;
    return;
  }
  drive_.shifting = true;
  drive_.shiftTimer = gearShiftingDelay;
  if (targetDirection != drive_.direction) drive_.direction = 0;  // neutral on the way through
}

void VehicleController::GearUp() {
  if (drive_.shifting || drive_.gear >= gearCount() - 1) return;
  ChangeGear(drive_.direction < 0 ? 0 : drive_.gear + 1);
}

void VehicleController::GearDown() {
  if (drive_.shifting || drive_.gear < 0 || drive_.direction < 0) return;
  ChangeGear(drive_.gear - 1);
}

void VehicleController::UpdateGearbox(const Pedals& p, float dt) {
  if (drive_.shifting) {
    drive_.shiftTimer -= dt;
    if (drive_.shiftTimer <= 0) {
      drive_.shifting = false;
      drive_.gear = std::max(drive_.shiftTarget, 0);
      drive_.direction = drive_.shiftTarget < 0 ? -1 : 1;
    }
    return;
  }
  if (!automaticGear || gearRatios.empty()) return;
  const float v = readings_.forwardSpeed;
  const float gas = canControl ? std::clamp(gasInput, 0.f, 1.f) : 0.f;
  const float brake = canControl ? std::clamp(brakeInput, 0.f, 1.f) : 0.f;
  // Reverse and back, by holding a pedal at a standstill.
  if (drive_.direction > 0 && v < kStandstill && brake > 0.5f && gas < 0.05f) {
    ChangeGear(-1);
    return;
  }
  if (drive_.direction < 0 && v > -kStandstill && gas > 0.5f && brake < 0.05f) {
    ChangeGear(0);
    return;
  }
  if (drive_.direction <= 0 || readings_.groundedWheels == 0) return;
  // Shift on road speed, not on wheel speed: a spinning wheel is no reason to shift up.
  const float r = std::max(wheels_[0]->radius, 0.05f);
  const float roadRPM = std::fabs(v) / r * kRadPerSecToRPM * CurrentRatio() * FinalDrive();
  if (roadRPM > gearShiftUpRPM && drive_.gear < gearCount() - 1 && p.throttle > 0.1f) {
    ChangeGear(drive_.gear + 1);
  } else if (roadRPM < gearShiftDownRPM && drive_.gear > 0) {
    ChangeGear(drive_.gear - 1);
  }
}

float VehicleController::FinalDrive() const {
  if (finalDriveRatio > 0) return finalDriveRatio;
  // Top gear reaches maxSpeed at 92 % of the rev limit.
  const float top = gearRatios.empty() ? 1.f : std::max(gearRatios.back(), 0.05f);
  const float r = wheels_[0] ? std::max(wheels_[0]->radius, 0.05f) : 0.35f;
  const float v = std::max(maxSpeed, 10.f) / 3.6f;
  return 0.92f * maxEngineRPM / kRadPerSecToRPM * r / (v * top);
}

float VehicleController::CurrentRatio() const {
  if (gearRatios.empty()) return 0;
  if (drive_.direction < 0) return reverseGearRatio;
  return gearRatios[size_t(std::clamp(drive_.gear, 0, gearCount() - 1))];
}

bool VehicleController::IsDriven(int w) const {
  switch (wheelDrive) {
    case WheelDrive::Front: return w < 2;
    case WheelDrive::Rear: return w >= 2;
    default: return true;
  }
}

// ---- engine ------------------------------------------------------------------------------------

void VehicleController::UpdateEngine(const Pedals& p, float dt) {
  // Engine speed: tied to the driven wheels through the gears, or free while shifting.
  float wheelRPM = 0;
  int driven = 0;
  for (int i = 0; i < 4; ++i)
    if (IsDriven(i)) {
      wheelRPM += std::fabs(wheels_[size_t(i)]->rpm());
      ++driven;
    }
  wheelRPM /= float(std::max(driven, 1));
  float target;
  if (drive_.shifting || drive_.direction == 0) {
    target = minEngineRPM + p.throttle * (maxEngineRPM - minEngineRPM) * 0.5f;
  } else {
    target = std::max(minEngineRPM, wheelRPM * CurrentRatio() * FinalDrive());
  }
  drive_.engineRPM = std::clamp(Approach(drive_.engineRPM, target, 15.f, dt), minEngineRPM, maxEngineRPM);

  // Turbo spools up with throttle and revs.
  const float spoolTarget =
      useTurbo ? p.throttle * std::clamp((drive_.engineRPM - 0.3f * maxEngineRPM) / (0.4f * maxEngineRPM), 0.f, 1.f)
               : 0.f;
  drive_.turboSpool = Approach(drive_.turboSpool, spoolTarget, spoolTarget > drive_.turboSpool ? 1.5f : 4.f, dt);

  // Nitro burns while the boost input is above 1 and the throttle is open.
  drive_.boosting =
      useNOS && boostInput > 1.f && NoS > 0 && p.throttle > 0.5f && drive_.direction > 0 && !drive_.shifting;
  if (drive_.boosting) NoS = std::max(0.f, NoS - nosConsumption * dt);
  NoS = std::min(NoS, std::max(maxNoS, 0.f));

  float torque =
      maxEngineTorque * TorqueCurve(drive_.engineRPM, minEngineRPM, peakTorqueRPM, maxEngineRPM) * p.throttle;
  if (useTurbo) torque *= 1.f + std::max(0.f, turboLevelMultiplier) * drive_.turboSpool;
  if (drive_.boosting) torque *= boostInput;
  // Rev limiter and speed limiter (faded over the last 2 km/h).
  if (drive_.engineRPM >= maxEngineRPM - 1.f) torque = 0;
  const float limit = drive_.direction < 0 ? maxReverseSpeed : maxSpeed * (drive_.boosting ? nosSpeedBonus : 1.f);
  torque *= std::clamp((limit - readings_.speedKmh) / 2.f, 0.f, 1.f);
  if (drive_.shifting || drive_.direction == 0) torque = 0;
  drive_.engineTorque = torque;
}

void VehicleController::DriveWheels(const Pedals& p) {
  int driven = 0;
  for (int i = 0; i < 4; ++i) driven += IsDriven(i) ? 1 : 0;
  const float total = drive_.engineTorque * CurrentRatio() * FinalDrive() * float(drive_.direction);
  const float dt = engine().time().fixedDeltaTime;
  aids_.tcs = false;
  for (int i = 0; i < 4; ++i) {
    WheelCollider& w = *wheels_[size_t(i)];
    float t = IsDriven(i) ? total / float(driven) : 0.f;
    if (i >= 2 && p.handbrake > 0.5f) t = 0;  // the handbrake declutches the rear
    float& share = aids_.driveShare[size_t(i)];
    WheelHit hit;
    if (TCS && t != 0 && w.GetGroundHit(hit)) {
      // Keep the wheel below the slip of the tyre's peak: a spinning wheel gets less torque
      // until it grips again, and never more than the tyre can pass to the road.
      const float slip = hit.forwardSlip * (t > 0 ? 1.f : -1.f);
      share = slip > w.forwardFriction.extremumSlip ? std::max(0.05f, share * 0.8f) : std::min(1.f, share + 3.f * dt);
      const float cap = share * 0.95f * w.forwardFriction.Peak() * hit.force * w.radius;
      if (std::fabs(t) > cap) {
        t = std::copysign(cap, t);
        aids_.tcs = true;
      }
    } else {
      share = 1;
    }
    w.motorTorque = t;
  }
}

}  // namespace rl
