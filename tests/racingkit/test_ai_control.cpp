// test_ai_control.cpp — the computer's driver: no target, desired speed by brake condition,
// braking by negative throttle, steering by bearing, contacts, the look ahead and giving way.
#include <gtest/gtest.h>

#include <cmath>

#include "kit_test_world.h"
#include "platform/physics/rigidbody.h"
#include "racingkit/ai_control.h"

namespace redline::racingkit::test {
namespace {

// Cars with their own drivers (no HeldInput) on flat ground, and a target object.
struct Driven : KitWorld {
  AiControl* Driver(CarEngine* car) {
    car->gameObject()->GetComponent<HeldInput>()->SetEnabled(false);
    auto* ai = car->gameObject()->GetComponent<AiControl>();
    ai->SetEnabled(true);
    ai->_lateralWanderDistance = 0;
    ai->_accelWanderAmount = 0;
    return ai;
  }
  rl::GameObject* Target(const rl::Vec3& at, float yaw = 0) {
    rl::GameObject* t = scene().CreateObject("Target");
    t->transform().SetPosition(at);
    t->transform().SetRotation(rl::QuatFromEuler({0, yaw, 0}));
    return t;
  }
};

TEST(AiControl, WithoutATargetOrBeforeItsStartItGivesNoInput) {
  Driven w;
  CarEngine* car = w.Car(1);
  AiControl* ai = w.Driver(car);
  car->GetInput(1, 1, 1, 0);
  w.engine.Frame(0.02f);
  EXPECT_EQ(car->_controllerThrottle, 0.f);
  EXPECT_EQ(car->_steer, 0.f);
  ai->SetTarget(w.Target({0, 0, 50}));
  EXPECT_TRUE(ai->_start);
  ai->_start = false;
  w.engine.Frame(0.02f);
  EXPECT_EQ(car->_controllerThrottle, 0.f);
}

TEST(AiControl, DesiredSpeedByBrakeCondition) {
  struct Case {
    BrakeCondition condition;
    float targetDistance;
    float targetYaw;
    float expectedShare;  // of top speed
  } cases[] = {
      {BrakeCondition::NeverBrake, 20, 40, 1.f},
      // Distance: caution from 100 m in, full at the car.
      {BrakeCondition::TargetDistance, 100, 0, 1.f},
      {BrakeCondition::TargetDistance, 50, 0, 1.f + (0.05f - 1.f) * 0.5f},
      {BrakeCondition::TargetDistance, 10, 0, 1.f + (0.05f - 1.f) * 0.9f},
      // Direction: the target's heading 25° off the car's, half of 50°.
      {BrakeCondition::TargetDirectionDiference, 30, 25, 1.f + (0.05f - 1.f) * 0.5f},
      {BrakeCondition::TargetDirectionDiference, 30, 0, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.condition) << " " << c.targetDistance << " " << c.targetYaw);
    Driven w;
    CarEngine* car = w.Car(1);
    w.Run(0.5f);
    AiControl* ai = w.Driver(car);
    ai->_brakeCondition = c.condition;
    ai->SetTarget(w.Target(car->transform().position() + rl::Vec3(0, 0, c.targetDistance), c.targetYaw));
    w.engine.Frame(0.02f);
    EXPECT_NEAR(ai->desiredSpeed(), car->_topSpeed * c.expectedShare, car->_topSpeed * 0.01f);
  }
}

TEST(AiControl, SpeedAboveTheDesiredBrakesThroughNegativeThrottle) {
  Driven w;
  CarEngine* car = w.Car(1);
  w.Run(0.5f);
  AiControl* ai = w.Driver(car);
  ai->_brakeCondition = BrakeCondition::NeverBrake;
  car->_topSpeed = 30;  // units: about 9 m/s
  ai->SetTarget(w.Target({0, 0, 400}));
  car->body()->SetVelocity({0, 0, 25});
  w.engine.Frame(0.02f);
  EXPECT_LT(ai->accelInput(), 0.f);
  EXPECT_EQ(ai->accelInput(), -1.f);  // far over: full brake
  w.Run(3);
  EXPECT_LT(car->GetCurrentMPS(), 15.f);
  // Below the desired speed the throttle opens, by the shortfall.
  car->_topSpeed = 180;
  w.engine.Frame(0.02f);
  EXPECT_GT(ai->accelInput(), 0.f);
}

TEST(AiControl, SteersByTheBearingOfItsAim) {
  struct Case {
    float bearing;  // degrees, right positive
    float steer;
  } cases[] = {{0, 0}, {10, 0.5f}, {-10, -0.5f}, {40, 1.f}, {-90, -1.f}};
  for (const Case& c : cases) {
    Driven w;
    CarEngine* car = w.Car(1);
    AiControl* ai = w.Driver(car);
    const float r = glm::radians(c.bearing);
    const rl::Vec3 at = car->transform().position() + rl::Vec3(std::sin(r), 0, std::cos(r)) * 30.f;
    ai->SetTarget(w.Target(at));
    w.engine.Frame(0.02f);
    EXPECT_NEAR(ai->steerInput(), c.steer, 0.03f) << c.bearing;
  }
}

TEST(AiControl, ContactWithAnotherCarMakesItAvoidForASecond) {
  Driven w;
  CarEngine* a = w.Car(1, {0, 0.05f, 0});
  // The other car just ahead and a little to the right, touching.
  CarEngine* b = w.Car(2, {0.5f, 0.05f, 4.6f});
  w.Run(0.5f);
  ASSERT_TRUE(AiControl::Touching(*a, *b, 0.3f));
  AiControl* ai = w.Driver(a);
  ai->_lateralWanderDistance = 3;
  ai->SetTarget(w.Target({0, 0, 100}));
  // Pushed together for a step.
  b->transform().SetPosition(a->transform().position() + rl::Vec3(0.5f, 0, 4.3f));
  ASSERT_TRUE(AiControl::Touching(*a, *b));
  const double now = w.engine.time().time;
  w.engine.Frame(0.02f);
  EXPECT_GT(ai->contactSteps(), 0);
  EXPECT_NEAR(ai->_avoidOtherCarTime, now + 0.02 + 1.0, 0.03);
  EXPECT_EQ(ai->_avoidOtherCarSlowdown, 0.5f);  // it was ahead
  EXPECT_EQ(ai->_avoidPathOffset, -3.f);        // away from it: to the left
  // Far apart, nothing touches.
  b->transform().SetPosition({30, 0.05f, 30});
  EXPECT_FALSE(AiControl::Touching(*a, *b));
}

TEST(AiControl, TouchingIsTheBodyBoxesOverlappingTurnedAndScaledAsTheCarsAre) {
  Driven w;
  CarEngine* a = w.Car(1, {0, 0.05f, 0});
  CarEngine* b = w.Car(1, {0, 0.05f, 50});
  ASSERT_TRUE(a->bodyBox() && b->bodyBox());
  const rl::Vec3 half = a->bodyBox()->size() * 0.5f;
  const rl::Vec3 centre = a->bodyBox()->center();
  struct Case {
    const char* what;
    rl::Vec3 offset;  // of b's box centre from a's, in a's frame
    float yaw;        // b's
    float scaleA;
    float margin;
    bool touching;
  } cases[] = {
      {"side by side, 2 cm apart", {2 * half.x + 0.02f, 0, 0}, 0, 1, 0, false},
      {"side by side, within the margin", {2 * half.x + 0.02f, 0, 0}, 0, 1, 0.05f, true},
      {"nose to tail, overlapping 5 cm", {0, 0, 2 * half.z - 0.05f}, 0, 1, 0, true},
      {"across its nose, 10 cm in", {0, 0, half.z + half.x - 0.1f}, 90, 1, 0, true},
      {"across its nose, 10 cm off", {0, 0, half.z + half.x + 0.1f}, 90, 1, 0, false},
      {"beside a car twice as big", {3 * half.x - 0.1f, 0, 0}, 0, 2, 0, true},
      {"beside a car of its own size", {3 * half.x - 0.1f, 0, 0}, 0, 1, 0, false},
      {"on the tail of a car twice as big", {0, 0, 3 * half.z - 0.1f}, 0, 2, 0, true},
      {"on the tail of a car of its own size", {0, 0, 3 * half.z - 0.1f}, 0, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    a->transform().SetLocalScale(rl::Vec3(c.scaleA));
    // Place b so that its box centre sits at the offset from a's (scaled) box centre.
    const rl::Quat q = rl::QuatFromEuler({0, c.yaw, 0});
    const rl::Vec3 aCentre = a->transform().TransformPoint(centre);
    b->transform().SetRotation(q);
    b->transform().SetPosition(aCentre + c.offset - q * centre);
    EXPECT_EQ(AiControl::Touching(*a, *b, c.margin), c.touching);
    EXPECT_EQ(AiControl::Touching(*b, *a, c.margin), c.touching);
  }
}

TEST(AiControl, ACarAheadInItsLaneIsMetBeforeTouching) {
  Driven w;
  CarEngine* a = w.Car(1, {0, 0.05f, 0});
  CarEngine* b = w.Car(2, {0.4f, 0.05f, 8});
  w.Run(0.5f);
  AiControl* ai = w.Driver(a);
  ai->_lateralWanderDistance = 3;
  ai->_watchCarsAhead = true;
  ai->_brakeCondition = BrakeCondition::NeverBrake;
  ai->SetTarget(w.Target({0, 0, 300}));
  // Catching at 20 m/s a car that crawls along 8 m ahead.
  a->body()->SetVelocity({0, 0, 20});
  b->body()->SetVelocity({0, 0, 2});
  w.engine.Frame(0.02f);
  EXPECT_LT(ai->_avoidOtherCarSlowdown, 0.5f);
  EXPECT_LT(ai->_avoidPathOffset, 0.f);  // passing on its left
  EXPECT_LT(ai->accelInput(), 0.f);
}

TEST(AiControl, AlongsideTheCarBehindGivesWayAndTheCarAheadHoldsItsPace) {
  struct Case {
    float otherAhead;  // m the other car is ahead (negative: behind), 3 m to the right
    bool givesWay;
  } cases[] = {{2.f, true}, {0.5f, true}, {-2.f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.otherAhead);
    Driven w;
    CarEngine* a = w.Car(1, {0, 0.05f, 0});
    CarEngine* b = w.Car(2, {3.f, 0.05f, c.otherAhead});
    w.Run(0.5f);
    AiControl* ai = w.Driver(a);
    ai->_lateralWanderDistance = 2;
    ai->_watchCarsAhead = true;
    ai->_brakeCondition = BrakeCondition::NeverBrake;
    ai->SetTarget(w.Target({0, 0, 300}));
    a->body()->SetVelocity({0, 0, 20});
    b->body()->SetVelocity({0, 0, 20});
    w.engine.Frame(0.02f);
    EXPECT_LT(ai->_avoidPathOffset, 0.f);  // holds away to the left either way
    if (c.givesWay) {
      EXPECT_FLOAT_EQ(ai->_avoidOtherCarSlowdown, ai->_yieldSlowdown);
      EXPECT_LT(ai->desiredSpeed(), a->_topSpeed);
    } else {
      EXPECT_FLOAT_EQ(ai->_avoidOtherCarSlowdown, 1.f);
      EXPECT_FLOAT_EQ(ai->desiredSpeed(), a->_topSpeed);
    }
  }
}

TEST(AiControl, StopsWhenItReachesATargetItShouldStopAt) {
  Driven w;
  CarEngine* car = w.Car(1);
  AiControl* ai = w.Driver(car);
  ai->_StopWhenTargetReached = true;
  ai->SetTarget(w.Target(car->transform().position() + rl::Vec3(0, 0.3f, 1.f)));
  w.engine.Frame(0.02f);
  EXPECT_FALSE(ai->_start);
}

}  // namespace
}  // namespace redline::racingkit::test
