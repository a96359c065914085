// test_wheel_collider.cpp — the friction curve and the ray-cast wheel on a plain body,
// without a vehicle controller: suspension, drive, brake, side grip, lift-off.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_scene.h"

namespace rl::test {
namespace {

TEST(WheelFrictionCurve, RisesToTheExtremumThenSettlesOnTheAsymptote) {
  const WheelFrictionCurve c{0.4f, 1.f, 0.8f, 0.5f, 1.f};
  EXPECT_EQ(c.Evaluate(0), 0.f);
  EXPECT_NEAR(c.Evaluate(0.4f), 1.f, 1e-5f);
  EXPECT_NEAR(c.Evaluate(0.8f), 0.5f, 1e-5f);
  EXPECT_NEAR(c.Evaluate(5.f), 0.5f, 1e-5f);
  EXPECT_EQ(c.Evaluate(-0.3f), c.Evaluate(0.3f));
  // Rising below the extremum, falling between extremum and asymptote.
  for (int i = 1; i <= 20; ++i) EXPECT_GE(c.Evaluate(0.02f * float(i)), c.Evaluate(0.02f * float(i - 1)));
  for (int i = 21; i <= 40; ++i) EXPECT_LE(c.Evaluate(0.02f * float(i)), c.Evaluate(0.02f * float(i - 1)));
  WheelFrictionCurve stiff = c;
  stiff.stiffness = 2;
  EXPECT_NEAR(stiff.Evaluate(0.2f), 2 * c.Evaluate(0.2f), 1e-5f);
  EXPECT_NEAR(stiff.Peak(), 2.f, 1e-6f);
}

// A 400 kg sled on four wheels, no controller.
struct Sled {
  PhysicsScene s;
  GameObject* root;
  Rigidbody* body;
  WheelCollider* wheels[4];
  Sled() {
    s.Ground();
    root = s.Object("Sled", {0, 0.5f, 0});
    body = root->AddComponent<Rigidbody>();
    body->mass = 400;
    root->AddComponent<BoxCollider>()->SetSize({1.4f, 0.3f, 2.4f});
    const Vec3 spots[4] = {{-0.7f, 0, 1}, {0.7f, 0, 1}, {-0.7f, 0, -1}, {0.7f, 0, -1}};
    for (int i = 0; i < 4; ++i) {
      GameObject* w = s.scene().CreateObject("W" + std::to_string(i), root);
      w->transform().SetLocalPosition(spots[i]);
      wheels[i] = w->AddComponent<WheelCollider>();
      wheels[i]->radius = 0.3f;
      wheels[i]->suspensionDistance = 0.2f;
      wheels[i]->suspensionSpring = {20000, 2500, 0.25f};
    }
    s.Run(1.f);
  }
  void Motor(float t) {
    for (WheelCollider* w : wheels) w->motorTorque = t;
  }
  void Brake(float t) {
    for (WheelCollider* w : wheels) w->brakeTorque = t;
  }
};

TEST(WheelCollider, RestsAtTheTargetPositionCarryingTheWeight) {
  Sled sled;
  float load = 0;
  for (WheelCollider* w : sled.wheels) {
    EXPECT_TRUE(w->isGrounded());
    EXPECT_NEAR(w->compression(), 0.25f * 0.2f, 0.01f);
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    load += hit.force;
    EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f);
    EXPECT_EQ(hit.collider->gameObject()->name(), "Ground");
    // The visible wheel sits one radius above the contact.
    Vec3 p;
    Quat q;
    w->GetWorldPose(p, q);
    EXPECT_NEAR(p.y, 0.3f, 0.01f);
  }
  EXPECT_NEAR(load, 400.f * 9.81f, 400.f * 9.81f * 0.03f);
  // Top of the travel: radius + travel − compression above the ground.
  EXPECT_NEAR(sled.root->transform().position().y, 0.3f + 0.2f - 0.05f, 0.01f);
}

TEST(WheelCollider, MotorTorqueDrivesBrakeStopsAndRollingWheelsMatchTheGround) {
  Sled sled;
  sled.Motor(100);
  sled.s.Run(3.f);
  const float v = sled.body->velocity().z;
  // 4 × 100 N·m at 0.3 m is 1333 N on 400 kg: 10 m/s after 3 s, less what spinning the
  // wheels up, their damping and rolling resistance take.
  EXPECT_GT(v, 7.f);
  EXPECT_LT(v, 10.f);
  EXPECT_NEAR(std::fabs(sled.body->velocity().x), 0.f, 0.05f);
  for (WheelCollider* w : sled.wheels) {
    EXPECT_NEAR(w->rpm(), v / 0.3f * 60.f / 6.2832f, 10.f);  // rolling, well within grip
    EXPECT_NEAR(w->forwardSlip(), 0.f, 0.05f);
  }
  sled.Motor(0);
  sled.Brake(300);
  float slipWhileBraking = 0;
  for (int i = 0; i < 12; ++i) {
    sled.s.engine.Frame(1.f / 60);
    slipWhileBraking = std::min(slipWhileBraking, sled.wheels[0]->forwardSlip());
  }
  EXPECT_LT(slipWhileBraking, -0.1f);  // 300 N·m locks these wheels: they slide
  sled.s.Run(3.f);
  EXPECT_LT(std::fabs(sled.body->velocity().z), 0.05f);
  EXPECT_EQ(sled.wheels[0]->rpm(), 0.f);
}

TEST(WheelCollider, SidewaysFrictionHoldsTheCarAndCanBeChangedAtRunTime) {
  float drift[2] = {};
  for (bool slippery : {false, true}) {
    Sled sled;
    if (slippery)
      for (WheelCollider* w : sled.wheels) w->sidewaysFriction.stiffness = 0.05f;
    for (int i = 0; i < 60; ++i) {
      sled.body->AddForce({1500, 0, 0});  // about 0.4 g sideways
      sled.s.engine.Frame(1.f / 60);
    }
    drift[slippery ? 1 : 0] = sled.root->transform().position().x;
    if (slippery) {
      EXPECT_GT(sled.wheels[0]->sidewaysSlip(), 0.3f);
    }
  }
  // With grip the tyres hold the sled (a few centimetres of give); nearly without, it slides.
  EXPECT_LT(std::fabs(drift[0]), 0.1f);
  EXPECT_GT(drift[1], 1.f);
}

TEST(WheelCollider, LiftedWheelsLeaveTheGroundAndSpinFreely) {
  Sled sled;
  sled.root->transform().SetPosition({0, 3, 0});
  sled.Motor(20);
  sled.s.engine.Frame(1.f / 30);
  for (WheelCollider* w : sled.wheels) {
    EXPECT_FALSE(w->isGrounded());
    WheelHit hit;
    EXPECT_FALSE(w->GetGroundHit(hit));
    EXPECT_EQ(w->compression(), 0.f);
    EXPECT_GT(w->rpm(), 0.f);
  }
  sled.Motor(0);
  sled.s.Run(2.f);
  for (WheelCollider* w : sled.wheels) EXPECT_TRUE(w->isGrounded());
}

TEST(WheelCollider, SteerAngleTurnsTheRollingDirection) {
  Sled sled;
  for (int i = 0; i < 2; ++i) sled.wheels[i]->steerAngle = 20;
  sled.Motor(60);
  sled.s.Run(3.f);
  WheelHit hit;
  ASSERT_TRUE(sled.wheels[0]->GetGroundHit(hit));
  const Vec3 heading = sled.root->transform().forward();
  EXPECT_GT(glm::dot(hit.forwardDir, sled.root->transform().right()), 0.2f);  // wheel points right
  EXPECT_GT(heading.x, 0.1f);                                                 // and the sled turned right
}

}  // namespace
}  // namespace rl::test
