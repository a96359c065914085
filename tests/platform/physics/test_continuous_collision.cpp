// test_continuous_collision.cpp — fast bodies and thin walls: a Continuous body stops at a
// 0.5 m wall from any angle at 150 km/h and more, a glancing one slides along it, and a car
// (whose controller makes its body Continuous) stops at a barrier at 150 km/h.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_scene.h"

namespace rl::test {
namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kWallZ = 15, kWallThickness = 0.5f;

// A wall across the z axis, 40 m wide and 1 m tall, its near face at kWallZ - 0.25.
GameObject* Wall(PhysicsScene& s) { return s.Box("Wall", {0, 0.5f, kWallZ}, {40, 1, kWallThickness}); }

struct Approach {
  float kmh;
  float yaw;     // degrees the body is turned from its direction of travel (90: sideways)
  float spin;    // rad/s about the vertical
  float offset;  // start offset along the travel (m): where in a step the wall is met
};

// With discrete collision only, the body passes through the wall (or rides up over it) in 15
// of these 16 approaches (measured when the sweep was added).
const Approach kApproaches[] = {
    {150, 0, 0, 0},     {150, 0, 0, 0.3f},  {150, 0, 3, 0.3f},  {150, 30, 0, 0},
    {150, 30, 3, 0.6f}, {150, 60, 0, 0.6f}, {150, 60, 3, 0},    {150, 80, 0, 0.3f},
    {150, 90, 0, 0},    {150, 90, 3, 0.3f}, {200, 0, 0, 0.3f},  {200, 30, 0, 0.3f},
    {200, 60, 3, 0.3f}, {200, 80, 0, 0},    {200, 90, 0, 0.6f}, {90, 0, 3, 0.3f},
};

TEST(ContinuousCollision, AFastCarShapedBodyStopsAtAThinWallFromEveryAngle) {
  for (const Approach& a : kApproaches) {
    SCOPED_TRACE(testing::Message() << a.kmh << " km/h, turned " << a.yaw << " deg, spin " << a.spin << ", offset "
                                    << a.offset);
    PhysicsScene s;
    s.Ground();
    Wall(s);
    TestCar car = BuildTestCar(s, {0, 0.6f, a.offset}, a.yaw);
    car.body->collisionDetectionMode = CollisionDetectionMode::Continuous;
    s.Run(0.5f);
    car.body->SetVelocity({0, 0, a.kmh / 3.6f});
    car.body->SetAngularVelocity({0, a.spin, 0});
    float farthest = -1e9f;
    for (int i = 0; i < 120; ++i) {
      s.engine.Frame(kFrame);
      farthest = std::max(farthest, car.root->transform().position().z);
    }
    // The body (4.2 m long, 1.8 m wide) never has its centre nearer the wall than its
    // half-width, less the little the contact lets it in.
    EXPECT_LT(farthest, kWallZ - kWallThickness / 2 - 0.8f) << "m: the centre came up to or through the wall";
    EXPECT_LT(car.root->transform().position().y, 1.5f) << "m: the body went up over the wall";
  }
}

TEST(ContinuousCollision, AGlancingHitSlidesAlongTheWall) {
  PhysicsScene s;
  s.Ground();
  s.Box("Wall", {kWallZ, 0.5f, 0}, {kWallThickness, 1, 400});  // along z, at x = 15
  TestCar car = BuildTestCar(s, {kWallZ - 3, 0.6f, 0}, 10);
  car.body->collisionDetectionMode = CollisionDetectionMode::Continuous;
  s.Run(0.5f);
  // 150 km/h, 10 degrees into the wall.
  const float v = 150 / 3.6f;
  car.body->SetVelocity({v * std::sin(glm::radians(10.f)), 0, v * std::cos(glm::radians(10.f))});
  const float z0 = car.root->transform().position().z;
  float farthestX = -1e9f;
  for (int i = 0; i < 60; ++i) {
    s.engine.Frame(kFrame);
    farthestX = std::max(farthestX, car.root->transform().position().x);
  }
  EXPECT_LT(farthestX, kWallZ - kWallThickness / 2) << "m: stayed this side of the wall";
  // A rolling car sheds speed on the ground and the wall, but is not held at the wall.
  EXPECT_GT(car.root->transform().position().z - z0, 25.f) << "m along the wall in 1 s";
}

TEST(ContinuousCollision, ABodyRestingAgainstAWallIsFreeToLeave) {
  PhysicsScene s;
  s.Ground();
  Wall(s);
  GameObject* box = s.Box("Crate", {0, 0.5f, kWallZ - 0.25f - 0.5f}, {1, 1, 1}, 50);
  auto* body = box->GetComponent<Rigidbody>();
  body->collisionDetectionMode = CollisionDetectionMode::Continuous;
  s.Run(0.5f);
  // Pushed away fast, along and off the wall: it goes (0.1 s at 20 m/s each way is 2 m).
  body->SetVelocity({20, 0, -20});
  const Vec3 start = box->transform().position();
  for (int i = 0; i < 6; ++i) s.engine.Frame(kFrame);
  EXPECT_GT(box->transform().position().x - start.x, 1.5f);
  EXPECT_LT(box->transform().position().z - start.z, -1.5f);
}

TEST(ContinuousCollision, ACarAt150StopsAtABarrier) {
  PhysicsScene s;
  s.Ground();
  Wall(s);
  // The controller makes the body Continuous when it starts; nothing is set here.
  TestCar car = BuildTestCar(s, {0, 0.6f, -200}, 0);
  car.controller->maxSpeed = 400;
  s.Run(0.5f);
  EXPECT_EQ(car.body->collisionDetectionMode, CollisionDetectionMode::Continuous);
  // Driven at the barrier: 150 km/h at the moment of the hit, held by the body's velocity so
  // the engine's top speed does not matter.
  car.controller->gasInput = 1;
  float speedAtHit = 0, farthest = -1e9f;
  for (int i = 0; i < 15 * 60; ++i) {
    const Vec3 p = car.root->transform().position();
    if (p.z < kWallZ - 20) car.body->SetVelocity({0, car.body->velocity().y, 150 / 3.6f});
    else if (speedAtHit == 0) speedAtHit = car.controller->speed();
    s.engine.Frame(kFrame);
    farthest = std::max(farthest, car.root->transform().position().z);
  }
  EXPECT_GT(speedAtHit, 140.f) << "km/h when 20 m from the wall";
  EXPECT_LT(farthest, kWallZ - kWallThickness / 2 - 1.9f) << "m: the nose went into the barrier";
  EXPECT_LT(car.controller->speed(), 40.f) << "km/h, against the wall with the gas held";
}

}  // namespace
}  // namespace rl::test
