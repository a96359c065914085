// vehicle_controller.h — drives a car: a Rigidbody on this object and four WheelColliders.
//
// Every physics step (FixedUpdate, before the wheels run) it reads the driver's inputs and
// the car's state and sets the wheels' motor and brake torques and steer angles, then adds
// the body forces (air drag, airborne downforce, steering assist). When it starts it makes
// its body's collision detection Continuous, so the car cannot pass through a thin wall at speed.
//
// Sections of the class: parts · engine · gearbox · brakes and steering · turbo and nitro ·
// driving aids · body · sound settings · inputs · tyre presets · operations · readings.
// The work is split by concern over vehicle_controller.cpp (lifecycle, readings, presets),
// vehicle_drivetrain.cpp (engine, gearbox, turbo, nitro), vehicle_assists.cpp (brakes,
// ABS, TCS, ESP, steering, body forces, drift flag) and vehicle_controller_load.cpp (fields).
//
// Pedals: going forward the gas drives and the brake brakes. With automatic gears, holding
// the brake at a standstill selects reverse; then the brake drives backwards and the gas
// brakes, and holding the gas at a standstill selects first gear again.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/physics/wheel_friction_curve.h"

namespace rl {

class Mesh;
class MeshRenderer;
class Rigidbody;
class WheelCollider;

enum class WheelDrive { Front, Rear, All };

// The tyre grip of the four wheels for one handling style.
struct TyreSettings {
  WheelFrictionCurve frontForward{0.4f, 1.f, 0.8f, 0.5f, 1.f};
  WheelFrictionCurve frontSideways{0.2f, 1.f, 0.5f, 0.75f, 1.f};
  WheelFrictionCurve rearForward{0.4f, 1.f, 0.8f, 0.5f, 1.f};
  WheelFrictionCurve rearSideways{0.2f, 1.f, 0.5f, 0.75f, 1.f};
  float steerHelperScale = 1;  // multiplies the steering assist while these settings apply
};

class VehicleController : public Component {
 public:
  VehicleController();
  ~VehicleController() override;

  // ---- parts (found among the children by position when left unset: front is +z, left −x)
  Ref<WheelCollider> wheelFL, wheelFR, wheelRL, wheelRR;

  // ---- engine
  float maxEngineTorque = 400;  // N·m at the torque peak
  float minEngineRPM = 800;     // idle
  float maxEngineRPM = 7000;    // rev limit
  float peakTorqueRPM = 4500;
  float maxSpeed = 220;        // km/h; no drive above it
  float maxReverseSpeed = 40;  // km/h
  float engineBraking = 0.1f;  // off-throttle drag, as a share of maxEngineTorque

  // ---- gearbox
  std::vector<float> gearRatios{3.2f, 2.1f, 1.5f, 1.15f, 0.92f, 0.78f};
  float reverseGearRatio = 3.0f;
  float finalDriveRatio = 0;       // 0: chosen so top gear reaches maxSpeed near the rev limit
  float gearShiftingDelay = 0.3f;  // s without drive while a gear changes
  bool automaticGear = true;
  float gearShiftUpRPM = 6200;
  float gearShiftDownRPM = 3000;
  WheelDrive wheelDrive = WheelDrive::All;

  // ---- brakes and steering
  float brakeTorque = 3000;                   // N·m per wheel at full brake
  float handbrakeTorque = 8000;               // N·m per rear wheel at full handbrake
  float maxSteerAngle = 38;                   // degrees at a standstill
  float highSpeedSteerAngle = 12;             // degrees at maxSpeed
  bool gripLimitedSteering = true;            // full lock at speed stops at what the front tyres can hold
  float steerHelperLinearVelStrength = 0.1f;  // 0..1: turns the velocity towards the heading

  // ---- turbo and nitro
  bool useTurbo = false;
  float turboLevelMultiplier = 0;  // extra torque share at full boost (0.5 = +50 %)
  bool useNOS = false;
  float NoS = 100;              // nitro left (units)
  float maxNoS = 100;           // tank size (units)
  float nosConsumption = 25;    // units per second while boosting
  float nosSpeedBonus = 1.15f;  // maxSpeed factor while boosting
  float nosPush = 2.5f;         // m/s² of extra push per unit of boost above 1, on the ground

  // ---- driving aids
  bool ABS = true;   // brake torque kept below what locks a wheel
  bool ESP = false;  // single-wheel braking against over- and understeer
  bool TCS = true;   // motor torque kept below what spins a wheel

  // ---- body
  float airborneDownforce = 600;  // kg: presses the airborne car down with this × gravity
  bool dontApplyDownforce = false;
  float aerodynamicDrag = 0.35f;   // kg/m: drag force (N) = this × speed² (m/s)
  bool repairNow = false;          // set to restore the body; cleared at the next step
  float damageMultiplier = 0.5f;   // damage per km/h of impact speed change
  float dentMinKmh = 8;            // km/h of speed change below which a hit leaves no dent
  float dentDepthPerKmh = 0.004f;  // m of push at the contact per km/h above dentMinKmh
  float dentRadius = 0.7f;         // m around the contact at a hit of dentFullKmh (less below)
  float dentFullKmh = 80;          // km/h
  float maxDent = 0.2f;            // m: no body vertex ever sits farther than this from its shape

  // ---- sound settings (read by the audio layer)
  float minEngineSoundPitch = 0.8f;
  float maxEngineSoundPitch = 1.8f;
  float minEngineSoundVolume = 0.3f;
  float maxEngineSoundVolume = 1.f;

  // ---- inputs
  float gasInput = 0;             // 0..1
  float brakeInput = 0;           // 0..1
  float steerInput = 0;           // −1 left .. 1 right
  float handbrakeInput = 0;       // 0..1
  float boostInput = 1;           // nitro: 1 (or less) off; above 1 burns nitro with torque × boostInput
  bool canControl = true;         // false: the pedals and steering count as released
  float speedUnitMultiplier = 1;  // display factor: 1 km/h, 0.621371 mph

  // ---- tyre presets, and drifting
  TyreSettings gripSettings;
  TyreSettings driftSettings{{0.4f, 1.f, 0.8f, 0.6f, 1.f},
                             {0.2f, 0.95f, 0.5f, 0.75f, 1.f},
                             {0.5f, 0.9f, 1.f, 0.6f, 1.f},
                             {0.25f, 0.85f, 0.7f, 0.65f, 0.9f},
                             0.5f};
  float driftSlipThreshold = 0.2f;  // rad of rear slip angle that counts as drifting
  float driftMinSpeed = 15;         // km/h

  // ---- operations
  void ApplyGripSettings();   // the four wheels take gripSettings
  void ApplyDriftSettings();  // the four wheels take driftSettings
  // Starts a gear change (−1 reverse, 0 first, ...); ignored while one is in progress.
  void ChangeGear(int gear);
  void GearUp();
  void GearDown();
  // Pedals, steering and handbrake released, nitro off.
  void ResetInputs();
  // Every dented body mesh back to its shape and damage() to 0, at once (repairNow waits for
  // the next physics step).
  void RepairBody();
  // Dents the body at a world point, pushed along `direction` (world, into the car) as a hit
  // of `impactKmh` would; what an impact does to the body, callable on its own.
  void DentBody(const Vec3& worldPoint, const Vec3& direction, float impactKmh);

  // One solid hit, as measured on the physics step after the contact began.
  struct Impact {
    int serial = 0;         // counts the hits; a new value means a new hit
    float strengthKmh = 0;  // speed change across the hit (km/h)
    Vec3 point{0};          // world contact point
    Vec3 normal{0};         // unit, from what was hit into the car
    Ref<GameObject> other;  // what was hit
  };

  // ---- readings
  float speed() const { return readings_.speedKmh; }  // km/h, unsigned
  float displaySpeed() const { return readings_.speedKmh * speedUnitMultiplier; }
  float forwardSpeed() const { return readings_.forwardSpeed; }  // m/s along the car, signed
  float engineRPM() const { return drive_.engineRPM; }
  float engineTorque() const { return drive_.engineTorque; }  // N·m this step
  int currentGear() const { return drive_.gear; }             // 0 = first (and reverse)
  int direction() const { return drive_.direction; }          // +1 forward, 0 neutral, −1 reverse
  bool changingGear() const { return drive_.shifting; }
  int gearCount() const { return int(gearRatios.size()); }
  bool drifting() const { return readings_.drifting; }
  bool boosting() const { return drive_.boosting; }
  float turboBoost() const { return drive_.turboSpool; }  // 0..1
  int groundedWheelCount() const { return readings_.groundedWheels; }
  bool absActive() const { return aids_.abs; }
  bool tcsActive() const { return aids_.tcs; }
  bool espActive() const { return aids_.esp; }
  bool driftSettingsActive() const { return driftSettingsActive_; }
  float damage() const { return readings_.damage; }
  const Impact& lastImpact() const { return impact_; }
  bool bodyDented() const { return !dents_.empty(); }
  float deepestDent() const { return deepestDent_; }  // m
  // The fastest of the body's velocities at the start of the last few physics steps (m/s,
  // world): in a collision callback, what the car was doing before the hit. (Bullet may stop a
  // body a step before the contact counts as touching, so the last step alone can miss it.)
  Vec3 velocityBeforeHit() const;
  int collisionCount() const { return readings_.collisions; }
  // Engine sound from rpm and throttle, within the sound settings.
  float EngineSoundPitch() const;
  float EngineSoundVolume() const;
  Rigidbody* rigidbody() const;
  // 0 front left, 1 front right, 2 rear left, 3 rear right.
  WheelCollider* wheel(int index) const;

  // Fields (all of the above by name; wheels by object path; wheelDrive "FWD", "RWD" or
  // "AWD"; presets as {frontForward, frontSideways, rearForward, rearSideways, steerHelperScale}).
  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;

 public:
  void OnCollisionEnter(const Contact& other) override;

 private:
  struct Drivetrain {
    float engineRPM = 800;
    float engineTorque = 0;
    int gear = 0;
    int direction = 1;
    bool shifting = false;
    float shiftTimer = 0;
    int shiftTarget = 0;
    float turboSpool = 0;
    bool boosting = false;
  };
  struct Aids {
    bool abs = false, tcs = false, esp = false;
    // Per wheel share of the tyre's grip the brake (ABS) and motor (TCS) may use.
    std::array<float, 4> brakeShare{1, 1, 1, 1};
    std::array<float, 4> driveShare{1, 1, 1, 1};
  };
  struct Readings {
    float speedKmh = 0;
    float forwardSpeed = 0;
    int groundedWheels = 0;
    bool drifting = false;
    Vec3 lastVelocity{0};
    std::array<Vec3, 4> recentVelocities{};  // at the start of the last steps, newest first
    float damage = 0;
    int collisions = 0;
  };
  // What the pedals mean this step, after direction and canControl.
  struct Pedals {
    float throttle = 0, brake = 0, steer = 0, handbrake = 0;
  };

  // vehicle_controller.cpp
  bool FindWheels();
  void ApplyTyres(const TyreSettings& t);
  void ReadState();
  Pedals CurrentPedals() const;
  // vehicle_drivetrain.cpp
  void UpdateGearbox(const Pedals& p, float dt);
  void UpdateEngine(const Pedals& p, float dt);
  float FinalDrive() const;
  float CurrentRatio() const;
  bool IsDriven(int wheel) const;
  void DriveWheels(const Pedals& p);
  // vehicle_damage.cpp
  void ResolveImpact();
  // vehicle_assists.cpp
  void BrakeWheels(const Pedals& p);
  void SteerWheels(const Pedals& p);
  void ApplyStability(const Pedals& p);
  void ApplyBodyForces(const Pedals& p);
  void UpdateDrifting();

  struct Dent {
    Ref<MeshRenderer> renderer;
    std::shared_ptr<Mesh> original;  // the shared mesh it had; the renderer holds a private copy
  };
  // A hit being measured: the largest change against the velocity before it, over the steps
  // after the contact began.
  static constexpr int kImpactSteps = 3;
  struct PendingContact {
    bool any = false;
    int stepsLeft = 0;
    float strengthKmh = 0;
    Vec3 before{0};
    Vec3 point{0}, normal{0};
    Ref<GameObject> other;
  };

  std::array<WheelCollider*, 4> wheels_{};
  PendingContact pending_;
  Impact impact_;
  std::vector<Dent> dents_;
  float deepestDent_ = 0;
  Drivetrain drive_;
  Aids aids_;
  Readings readings_;
  bool driftSettingsActive_ = false;
};

}  // namespace rl
