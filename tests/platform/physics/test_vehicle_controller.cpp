// test_vehicle_controller.cpp — the test car on flat ground and a ramp: top speed,
// braking, drifting, jumps, nitro, gears, steering, damage.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_scene.h"

namespace rl::test {
namespace {

constexpr float kFrame = 1.f / 60.f;

// A test car standing on a plane, settled on its springs.
struct Drive {
  PhysicsScene s;
  TestCar car;
  VehicleController* vc;
  explicit Drive(float yaw = 0) {
    s.Ground();
    car = BuildTestCar(s, {0, 0.6f, 0}, yaw);
    vc = car.controller;
    s.Run(0.5f);
  }
  Vec3 position() const { return car.root->transform().position(); }
  // Full throttle until the speed (km/h) is reached; false if it takes longer than `limit` s.
  bool AccelerateTo(float kmh, float limit = 30) {
    vc->gasInput = 1;
    for (int i = 0; i < int(limit / kFrame) && vc->speed() < kmh; ++i) s.engine.Frame(kFrame);
    vc->gasInput = 0;
    return vc->speed() >= kmh;
  }
  // Frames until `done` holds (at most `limit` s); returns the seconds taken, or -1.
  template <class F>
  float Until(F done, float limit) {
    for (int i = 0; i < int(limit / kFrame); ++i) {
      s.engine.Frame(kFrame);
      if (done()) return float(i + 1) * kFrame;
    }
    return -1;
  }
};

TEST(VehicleController, CarSettlesOnItsSpringsAtTheTargetPosition) {
  Drive d;
  d.s.Run(1.f);
  EXPECT_EQ(d.vc->groundedWheelCount(), 4);
  float load = 0;
  for (WheelCollider* w : d.car.wheels) {
    // Target position 0.5 of 0.3 m travel.
    EXPECT_NEAR(w->compression(), 0.15f, 0.02f);
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    load += hit.force;
    EXPECT_NEAR(w->sprungMass(), 300.f, 1.f);
  }
  EXPECT_NEAR(load, 1200.f * 9.81f, 1200.f * 9.81f * 0.03f);
  EXPECT_LT(d.vc->speed(), 0.5f);
}

TEST(VehicleController, FullThrottleReachesMaxSpeedAndNoMore) {
  Drive d;
  d.vc->gasInput = 1;
  float top = 0;
  int highestGear = 0;
  for (int i = 0; i < int(30 / kFrame); ++i) {
    d.s.engine.Frame(kFrame);
    top = std::max(top, d.vc->speed());
    highestGear = std::max(highestGear, d.vc->currentGear());
  }
  EXPECT_GE(d.vc->speed(), d.vc->maxSpeed * 0.9f);
  EXPECT_LE(top, d.vc->maxSpeed * 1.02f);
  EXPECT_GE(highestGear, 3);               // the automatic box went up through the gears
  EXPECT_NEAR(d.position().x, 0.f, 0.5f);  // and it ran straight
  EXPECT_GT(d.vc->engineRPM(), d.vc->minEngineRPM);
}

TEST(VehicleController, FullBrakeFrom100StopsWithin50MetresAndAbsHelps) {
  float distance[2] = {};
  for (bool abs : {true, false}) {
    Drive d;
    d.vc->ABS = abs;
    ASSERT_TRUE(d.AccelerateTo(100));
    const float z0 = d.position().z;
    d.vc->brakeInput = 1;
    bool sawAbs = false;
    const float t = d.Until(
        [&] {
          sawAbs = sawAbs || d.vc->absActive();
          return d.vc->speed() < 1.f;
        },
        20);
    ASSERT_GT(t, 0);
    distance[abs ? 0 : 1] = d.position().z - z0;
    EXPECT_EQ(sawAbs, abs);
    EXPECT_NEAR(d.position().x, 0.f, 0.5f);
  }
  EXPECT_LT(distance[0], 50.f);
  EXPECT_GT(distance[0], 30.f);                // no tyre grips beyond about 1 g
  EXPECT_GT(distance[1], distance[0] * 1.2f);  // locked wheels slide further
}

TEST(VehicleController, HandbrakeAndSteerAt60RaisesDriftingWithinASecond) {
  struct Case {
    float steer, handbrake;
    bool drifts;
  } cases[] = {{1, 1, true}, {-1, 1, true}, {0, 0, false}, {0.2f, 0, false}};
  for (const Case& c : cases) {
    Drive d;
    ASSERT_TRUE(d.AccelerateTo(60));
    d.vc->gasInput = 0.3f;
    d.vc->steerInput = c.steer;
    d.vc->handbrakeInput = c.handbrake;
    const float t = d.Until([&] { return d.vc->drifting(); }, 1.f);
    EXPECT_EQ(t > 0, c.drifts) << "steer " << c.steer << " handbrake " << c.handbrake;
  }
}

TEST(VehicleController, DriftSettingsLoosenTheRearAndGripSettingsRestoreIt) {
  Drive d;
  d.vc->ApplyDriftSettings();
  EXPECT_TRUE(d.vc->driftSettingsActive());
  EXPECT_EQ(d.car.wheels[2]->sidewaysFriction, d.vc->driftSettings.rearSideways);
  EXPECT_EQ(d.car.wheels[0]->sidewaysFriction, d.vc->driftSettings.frontSideways);
  EXPECT_LT(d.car.wheels[2]->sidewaysFriction.Peak(), d.car.wheels[0]->sidewaysFriction.Peak());
  d.vc->ApplyGripSettings();
  EXPECT_FALSE(d.vc->driftSettingsActive());
  EXPECT_EQ(d.car.wheels[3]->sidewaysFriction, d.vc->gripSettings.rearSideways);

  // A steady turn at 60 km/h: the drift settings let the rear slide out further.
  float slip[2] = {};
  for (bool drift : {false, true}) {
    Drive run;
    if (drift) run.vc->ApplyDriftSettings();
    ASSERT_TRUE(run.AccelerateTo(60));
    run.vc->gasInput = 0.6f;
    run.vc->steerInput = 0.6f;
    float most = 0;
    run.Until(
        [&] {
          most = std::max(most, std::fabs(run.car.wheels[2]->sidewaysSlip()));
          return false;
        },
        1.5f);
    slip[drift ? 1 : 0] = most;
  }
  EXPECT_GT(slip[1], slip[0]);
}

// Largest rear slip angle (rad) in 2 s of full throttle and 0.7 steer from 80 km/h, in
// the drift settings.
float RearSlipInATurn(float steerHelper, bool esp, bool* espSeen) {
  Drive d;
  d.vc->ApplyDriftSettings();
  // Steering past the tyres' grip, so that there is a slide to restrain.
  d.vc->gripLimitedSteering = false;
  d.vc->steerHelperLinearVelStrength = steerHelper;
  d.vc->ESP = esp;
  EXPECT_TRUE(d.AccelerateTo(80));
  d.vc->gasInput = 1;
  d.vc->steerInput = 0.7f;
  float most = 0;
  *espSeen = false;
  d.Until(
      [&] {
        most = std::max(most, std::fabs(d.car.wheels[2]->sidewaysSlip()));
        *espSeen = *espSeen || d.vc->espActive();
        return false;
      },
      2.f);
  return most;
}

TEST(VehicleController, SteeringAssistAndEspRestrainTheSlide) {
  bool seen = false;
  const float free = RearSlipInATurn(0, false, &seen);
  EXPECT_FALSE(seen);
  const float assisted = RearSlipInATurn(1, false, &seen);
  EXPECT_LT(assisted, free * 0.85f);
  const float withEsp = RearSlipInATurn(0, true, &seen);
  EXPECT_TRUE(seen);
  EXPECT_LE(withEsp, free * 1.02f);
  EXPECT_GT(free, 0.05f);  // the car did slide a little: the comparisons mean something
}

// Drives up a 15° ramp that ends 3 m up; returns the longest spell with no wheel grounded.
float AirTimeOffRamp(bool downforce, bool* landed) {
  Drive d;
  GameObject* ramp = d.s.Object("Ramp", {0, 0, 0});
  ramp->AddComponent<MeshCollider>()->SetMesh({{-4, 0, 20}, {4, 0, 20}, {4, 3, 31.2f}, {-4, 3, 31.2f}},
                                              {0, 2, 1, 0, 3, 2});
  d.vc->dontApplyDownforce = !downforce;
  d.vc->gasInput = 1;
  int air = 0, longest = 0, groundedAfter = 0;
  for (int i = 0; i < int(9 / kFrame) && d.position().z < 90; ++i) {
    d.s.engine.Frame(kFrame);
    if (d.vc->groundedWheelCount() == 0) {
      ++air;
      longest = std::max(longest, air);
    } else {
      air = 0;
      if (longest > 0 && d.vc->groundedWheelCount() == 4) ++groundedAfter;
    }
  }
  *landed = groundedAfter > 30;
  return float(longest) * kFrame;
}

TEST(VehicleController, OffARampNoWheelIsGroundedForAWhileAndDownforceShortensIt) {
  bool landedDown = false, landedFree = false;
  const float withDownforce = AirTimeOffRamp(true, &landedDown);
  const float without = AirTimeOffRamp(false, &landedFree);
  EXPECT_GT(withDownforce, 0.4f);
  EXPECT_LT(withDownforce, 2.f);
  EXPECT_TRUE(landedDown);
  EXPECT_TRUE(landedFree);
  EXPECT_GT(without, withDownforce);
}

// Speed gained (km/h) in 2 s of full throttle from 80 km/h, and the nitro used.
void NitroRun(float boostInput, float tank, float* gain, float* used, bool* boosted) {
  Drive d;
  d.vc->useNOS = true;
  d.vc->NoS = tank;
  ASSERT_TRUE(d.AccelerateTo(80));
  const float v0 = d.vc->speed();
  d.vc->gasInput = 1;
  d.vc->boostInput = boostInput;
  *boosted = false;
  d.Until(
      [&] {
        *boosted = *boosted || d.vc->boosting();
        return false;
      },
      2.f);
  *gain = d.vc->speed() - v0;
  *used = tank - d.vc->NoS;
}

TEST(VehicleController, NitroRaisesAccelerationAndDrainsTheTank) {
  float plainGain, plainUsed, boostGain, boostUsed, emptyGain, emptyUsed;
  bool plainBoosted, boostBoosted, emptyBoosted;
  NitroRun(1.f, 100, &plainGain, &plainUsed, &plainBoosted);  // the released button sends 1
  NitroRun(2.f, 100, &boostGain, &boostUsed, &boostBoosted);
  NitroRun(2.f, 0, &emptyGain, &emptyUsed, &emptyBoosted);
  EXPECT_FALSE(plainBoosted);
  EXPECT_EQ(plainUsed, 0.f);
  EXPECT_TRUE(boostBoosted);
  EXPECT_GT(boostGain, plainGain * 1.2f);
  // 25 units a second while boosting: at most 50 in 2 s, less while the box shifts.
  EXPECT_GT(boostUsed, 30.f);
  EXPECT_LE(boostUsed, 50.5f);
  EXPECT_FALSE(emptyBoosted);
  EXPECT_NEAR(emptyGain, plainGain, 1.f);
}

TEST(VehicleController, TurboAddsTorqueOnceSpooled) {
  float gain[2] = {};
  for (bool turbo : {false, true}) {
    Drive d;
    d.vc->useTurbo = turbo;
    d.vc->turboLevelMultiplier = 0.5f;
    ASSERT_TRUE(d.AccelerateTo(60));
    const float v0 = d.vc->speed();
    d.vc->gasInput = 1;
    d.s.Run(3.f);
    gain[turbo ? 1 : 0] = d.vc->speed() - v0;
    if (turbo) {
      EXPECT_GT(d.vc->turboBoost(), 0.5f);
    }
  }
  EXPECT_GT(gain[1], gain[0] * 1.1f);
}

TEST(VehicleController, HoldingTheBrakeAtAStandstillReversesAndTheGasGoesForwardAgain) {
  Drive d;
  EXPECT_EQ(d.vc->direction(), 1);
  d.vc->brakeInput = 1;
  d.s.Run(0.1f);
  EXPECT_NE(d.vc->direction(), 1);  // neutral on the way to reverse
  EXPECT_TRUE(d.vc->changingGear());
  d.s.Run(3.f);
  EXPECT_EQ(d.vc->direction(), -1);
  EXPECT_LT(d.vc->forwardSpeed(), -2.f);
  EXPECT_LE(d.vc->speed(), d.vc->maxReverseSpeed * 1.05f);
  EXPECT_LT(d.position().z, -1.f);
  // Gas while reversing brakes first, then selects first gear at the standstill.
  d.vc->brakeInput = 0;
  d.vc->gasInput = 1;
  const float t = d.Until([&] { return d.vc->direction() == 1 && d.vc->forwardSpeed() > 1.f; }, 8.f);
  EXPECT_GT(t, 0);
}

TEST(VehicleController, ManualGearsChangeAfterTheShiftingDelay) {
  Drive d;
  d.vc->automaticGear = false;
  d.vc->gearShiftingDelay = 0.5f;
  EXPECT_EQ(d.vc->currentGear(), 0);
  d.vc->GearUp();
  EXPECT_TRUE(d.vc->changingGear());
  d.vc->GearUp();  // ignored while shifting
  d.s.Run(0.3f);
  EXPECT_EQ(d.vc->currentGear(), 0);
  d.s.Run(0.4f);
  EXPECT_FALSE(d.vc->changingGear());
  EXPECT_EQ(d.vc->currentGear(), 1);
  EXPECT_EQ(d.vc->direction(), 1);
  // Down twice: first gear, then reverse (gear 0, direction −1).
  d.vc->GearDown();
  d.s.Run(0.6f);
  d.vc->GearDown();
  d.s.Run(0.6f);
  EXPECT_EQ(d.vc->currentGear(), 0);
  EXPECT_EQ(d.vc->direction(), -1);
  // In manual reverse the gas drives backwards; gear up from reverse is first gear.
  d.vc->gasInput = 1;
  d.s.Run(2.f);
  EXPECT_LT(d.vc->forwardSpeed(), -2.f);
  d.vc->gasInput = 0;
  d.vc->GearUp();
  d.s.Run(0.6f);
  EXPECT_EQ(d.vc->currentGear(), 0);
  EXPECT_EQ(d.vc->direction(), 1);
  // The automatic box stays in the gear the driver picked when manual.
  d.vc->gasInput = 1;
  d.s.Run(4.f);
  EXPECT_EQ(d.vc->currentGear(), 0);
}

TEST(VehicleController, SteeringTurnsTheCarAndCanControlOffIgnoresThePedals) {
  {
    Drive d;
    ASSERT_TRUE(d.AccelerateTo(40));
    d.vc->gasInput = 0.4f;
    d.vc->steerInput = 0.5f;
    d.s.Run(2.f);
    EXPECT_GT(d.position().x, 3.f);  // turned right
    EXPECT_GT(d.car.root->transform().eulerAngles().y, 20.f);
    EXPECT_GT(d.car.wheels[0]->steerAngle, 0.f);
    EXPECT_EQ(d.car.wheels[2]->steerAngle, 0.f);
  }
  {
    Drive d;
    d.vc->canControl = false;
    d.vc->gasInput = 1;
    d.s.Run(2.f);
    EXPECT_LT(d.vc->speed(), 1.f);
  }
}

TEST(VehicleController, DriveLayoutChoosesTheDrivenWheels) {
  struct Case {
    WheelDrive drive;
    bool frontDriven, rearDriven;
  } cases[] = {{WheelDrive::All, true, true}, {WheelDrive::Front, true, false}, {WheelDrive::Rear, false, true}};
  for (const Case& c : cases) {
    Drive d;
    d.vc->wheelDrive = c.drive;
    d.vc->gasInput = 1;
    bool front = false, rear = false;
    d.Until(
        [&] {
          front = front || d.car.wheels[0]->motorTorque != 0;
          rear = rear || d.car.wheels[3]->motorTorque != 0;
          return false;
        },
        2.f);
    EXPECT_EQ(front, c.frontDriven);
    EXPECT_EQ(rear, c.rearDriven);
    EXPECT_GT(d.vc->speed(), 20.f);
  }
}

TEST(VehicleController, HittingAWallCountsDamageAndRepairClearsIt) {
  Drive d;
  d.s.Box("wall", {0, 1, 40}, {10, 2, 1});
  ASSERT_TRUE(d.AccelerateTo(50));
  d.vc->gasInput = 1;
  d.Until([&] { return d.vc->collisionCount() > 0; }, 5.f);
  d.s.Run(0.2f);
  EXPECT_GE(d.vc->collisionCount(), 1);
  EXPECT_GT(d.vc->damage(), 5.f);
  d.vc->repairNow = true;
  d.s.Run(0.1f);
  EXPECT_FALSE(d.vc->repairNow);
  EXPECT_EQ(d.vc->damage(), 0.f);
}

TEST(VehicleController, ReadingsForDisplayAndSound) {
  Drive d;
  const float idlePitch = d.vc->EngineSoundPitch();
  EXPECT_NEAR(idlePitch, d.vc->minEngineSoundPitch, 0.05f);
  ASSERT_TRUE(d.AccelerateTo(80));
  d.vc->gasInput = 1;
  d.vc->speedUnitMultiplier = 0.621371f;
  d.s.engine.Frame(kFrame);
  EXPECT_NEAR(d.vc->displaySpeed(), d.vc->speed() * 0.621371f, 1e-3f);
  EXPECT_GT(d.vc->EngineSoundPitch(), idlePitch);
  EXPECT_LE(d.vc->EngineSoundPitch(), d.vc->maxEngineSoundPitch);
  EXPECT_NEAR(d.vc->EngineSoundVolume(), d.vc->maxEngineSoundVolume, 1e-4f);
  d.vc->ResetInputs();
  EXPECT_EQ(d.vc->gasInput, 0.f);
  EXPECT_EQ(d.vc->boostInput, 1.f);
}

}  // namespace
}  // namespace rl::test

namespace rl::test {
namespace {

// More steering turns the car more, up to full lock, at town speed.
TEST(VehicleController, MoreSteeringTurnsMoreAtSpeed) {
  float last = 0;
  for (float steer : {0.3f, 0.6f, 1.0f}) {
    Drive d;
    EXPECT_TRUE(d.AccelerateTo(50));
    const Vec3 heading0 = d.car.root->transform().forward();
    d.vc->gasInput = 0.4f;
    d.vc->steerInput = steer;
    for (int i = 0; i < int(1.5f / kFrame); ++i) d.s.engine.Frame(kFrame);
    const Vec3 heading1 = d.car.root->transform().forward();
    const float turned = glm::degrees(std::acos(std::clamp(glm::dot(heading0, heading1), -1.f, 1.f)));
    EXPECT_GT(turned, last) << "steer " << steer;
    last = turned;
  }
  EXPECT_GT(last, 30) << "full lock turns the car by more than 30 degrees in 1.5 s at 50 km/h";
}

}  // namespace
}  // namespace rl::test
