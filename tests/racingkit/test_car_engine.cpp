// test_car_engine.cpp — the kit's car model: speed readings and unit factors, steering lock,
// rest, the automatic gearbox, engine speed before the start, friction by gear, braking.
#include <gtest/gtest.h>

#include <cmath>

#include "kit_test_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

namespace redline::racingkit::test {
namespace {

struct OneCar : KitWorld {
  CarEngine* car = nullptr;
  HeldInput* input = nullptr;
  OneCar() {
    car = Car(0);
    input = car->gameObject()->GetComponent<HeldInput>();
    Run(1);  // settled on its wheels
  }
};

TEST(CarEngine, SpeedReadingsUseTheKitsFactors) {
  OneCar w;
  w.car->body()->SetVelocity({3, 0, 10});
  EXPECT_NEAR(w.car->GetCurrentMPS(), 10.f, 1e-4f);
  EXPECT_NEAR(w.car->GetCurrentMPH(), 10.f * 3.2369363f, 1e-3f);
  EXPECT_NEAR(w.car->GetCurrentKPH(), 46.f, 1e-3f);
  EXPECT_NEAR(w.car->CurrentSpeed(), std::sqrt(109.f) * 3.2369363f, 1e-3f);
  // Turned round, forward speed reads negative; the whole speed does not.
  w.car->body()->SetVelocity({0, 0, -4});
  EXPECT_NEAR(w.car->GetCurrentKPH(), -18.4f, 1e-3f);
  EXPECT_NEAR(w.car->CurrentSpeed(), 4.f * 3.2369363f, 1e-3f);
  EXPECT_FLOAT_EQ(CarEngine::Convert_Miles_Per_Hour_To_Meters_Per_Second(100), 44.704f);
  EXPECT_FLOAT_EQ(CarEngine::Convert_Meters_Per_Second_To_Miles_Per_Hour(10), 22.369363f);
}

TEST(CarEngine, SteeringLockShrinksWithSpeedForThePlayerOnly) {
  struct Case {
    float speedUnits;
    bool player;
    float steer;  // degrees at full right
  } cases[] = {{0, true, 30}, {5, true, 30},   {10, true, 30}, {20, true, 15},
               {60, true, 5}, {20, false, 30}, {60, false, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speedUnits << (c.player ? " player" : " computer"));
    OneCar w;
    w.car->_isPlayer = c.player;
    w.car->body()->SetVelocity({0, 0, c.speedUnits / CarEngine::kMphFactor});
    w.car->GetInput(1, 0, 0, 0);
    EXPECT_NEAR(w.car->_steer, c.steer, 1e-3f);
    EXPECT_NEAR(w.car->wheels()[0]->steerAngle, c.steer, 1e-3f);
    EXPECT_NEAR(w.car->wheels()[1]->steerAngle, c.steer, 1e-3f);
    EXPECT_EQ(w.car->wheels()[2]->steerAngle, 0.f);
    w.car->GetInput(-3, 0, 0, 0);  // clamped
    EXPECT_NEAR(w.car->_steer, -c.steer, 1e-3f);
  }
}

TEST(CarEngine, AtRestWithoutInputNoTorqueActsAndTheGearIsFirst) {
  OneCar w;
  w.Run(2);
  for (rl::WheelCollider* wheel : w.car->wheels()) {
    EXPECT_EQ(wheel->motorTorque, 0.f);
    EXPECT_EQ(wheel->brakeTorque, 0.f);
  }
  EXPECT_EQ(w.car->GetCurrentGear(), 0);
  EXPECT_LT(glm::length(w.car->body()->velocity()), 0.01f);
}

TEST(CarEngine, GearboxShiftsAtItsRpmAndNeverPassesSixthGear) {
  OneCar w;
  w.input->accel = 1;
  int gear = w.car->GetCurrentGear(), highest = 0;
  float rpm = 0;
  int ups = 0;
  for (int i = 0; i < 60 * 50; ++i) {
    w.engine.Frame(0.02f);
    const int g = w.car->GetCurrentGear();
    // The revs the step shifted on (read before the shift, in the old gear).
    rpm = w.car->_rpm;
    if (g > gear) {
      EXPECT_GT(rpm, 4500.f) << "an upshift without the revs, to gear " << g;
      EXPECT_EQ(g, gear + 1);
      ++ups;
    }
    if (g < gear) {
      EXPECT_LT(rpm, 2000.f) << "a downshift above the revs, to gear " << g;
    }
    highest = std::max(highest, g);
    gear = g;
  }
  EXPECT_EQ(highest, 5);
  EXPECT_EQ(ups, 5);
  // Braking to a stop goes back down to first.
  w.input->accel = -1;
  for (int i = 0; i < 60 * 20 && w.car->GetCurrentMPH() > 1; ++i) w.engine.Frame(0.02f);
  w.input->accel = 0;
  w.Run(1);
  EXPECT_EQ(w.car->GetCurrentGear(), 0);
}

TEST(CarEngine, BeforeTheStartTheRevsFollowTheThrottle) {
  OneCar w;
  w.car->_start = false;
  w.input->accel = 0.5f;
  w.Run(0.5f);
  EXPECT_FLOAT_EQ(w.car->GetCurrentRPM(), 2250.f);
  w.input->accel = -1;
  w.Run(0.1f);
  EXPECT_FLOAT_EQ(w.car->GetCurrentRPM(), 0.f);
  // And the car does not move.
  EXPECT_LT(glm::length(w.car->body()->velocity()), 0.01f);
}

TEST(CarEngine, ForwardGripGrowsWithTheGearAndTheSideOverrideLastsOneStep) {
  OneCar w;
  w.engine.Frame(0.02f);
  EXPECT_NEAR(w.car->_forwardsWFC.stiffness, 0.25f + 0.75f / 6.f, 1e-5f);  // first gear
  EXPECT_NEAR(w.car->_sidewaysWFC.stiffness, 2.5f, 1e-5f);
  EXPECT_NEAR(w.car->wheels()[0]->sidewaysFriction.stiffness, 2.5f, 1e-5f);
  w.car->SetSidewaysStiffnessOverride(1.2f);
  w.engine.Frame(0.02f);
  EXPECT_NEAR(w.car->wheels()[0]->sidewaysFriction.stiffness, 1.2f, 1e-5f);
  EXPECT_EQ(w.car->_sidewaysStiffnessOverride, -1.f);
  w.engine.Frame(0.02f);
  EXPECT_NEAR(w.car->wheels()[0]->sidewaysFriction.stiffness, 2.5f, 1e-5f);
  // In top gear the full forward stiffness.
  w.car->_currentGear = 5;
  w.car->body()->SetVelocity({0, 0, 50});
  w.engine.Frame(0.02f);
  EXPECT_NEAR(w.car->_forwardsWFC.stiffness, 1.f, 1e-5f);
}

TEST(CarEngine, ThrottleAgainstTheMotionBrakes) {
  OneCar w;
  w.input->accel = 1;
  w.Run(6);
  const float before = w.car->GetCurrentMPS();
  ASSERT_GT(before, 10.f);
  w.input->accel = -0.5f;
  w.engine.Frame(0.02f);
  const float rpm = w.car->_rpm;
  w.engine.Frame(0.02f);
  // Engine braking plus the throttle's share of the brake torque on every wheel (the throttle
  // eases over a shift), and the brake friction curve.
  ASSERT_LT(w.car->_throttle, 0.f);
  for (rl::WheelCollider* wheel : w.car->wheels()) {
    EXPECT_NEAR(wheel->brakeTorque, 0.54f * rpm / 60.f + 1000.f * std::fabs(w.car->_throttle), 1.f);
    EXPECT_EQ(wheel->forwardFriction.extremumSlip, w.car->_brakeWFC.extremumSlip);
  }
  w.Run(1);
  EXPECT_LT(w.car->GetCurrentMPS(), before - 4.f);
  EXPECT_TRUE(w.car->brakeEffects && w.car->brakeEffects->activeSelf());
}

}  // namespace
}  // namespace redline::racingkit::test
