// test_car_camera_rig.cpp — the chase camera: where it stands, its field of view, modes,
// airborne hold and shake.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_scene.h"

namespace rl::test {
namespace {

// Builds a car on flat ground with a camera rig following it. car and rig hold pointers to objects
// created in the scene of s, so use them only while this struct lives.
struct RigScene {
  PhysicsScene s;
  TestCar car;
  CarCameraRig* rig;
  explicit RigScene(float yaw = 0) {
    s.Ground();
    car = BuildTestCar(s, {0, 0.6f, 0}, yaw);
    GameObject* o = s.Object("CarCamera", {0, 0, 0});
    rig = o->AddComponent<CarCameraRig>();
    // The rig is given the car's root but follows the root's child "c", which BuildTestCar places
    // 1 m above it.
    rig->SetTarget(car.root);
    // Half a second is 30 frames, time for the car to drop onto its wheels and the camera to
    // settle before a test measures anything.
    s.Run(0.5f);
  }
  Vec3 target() const { return car.root->FindChild("c")->transform().position(); }
};

TEST(CarCameraRig, StandsBehindAndAboveTheTargetLookingAtIt) {
  for (float yaw : {0.f, 90.f, -135.f}) {
    RigScene r(yaw);
    ASSERT_EQ(r.rig->target(), r.car.root->FindChild("c"));
    ASSERT_NE(r.rig->cameraObject(), nullptr);
    EXPECT_EQ(r.rig->cameraObject()->parent(), r.rig->gameObject());
    const Vec3 cam = r.rig->cameraPosition();
    const Vec3 t = r.target();
    const Vec3 back = cam - t;
    // distance is measured along the ground only; the height difference is checked separately
    // below.
    EXPECT_NEAR(glm::length(Vec3(back.x, 0, back.z)), r.rig->distance, 0.05f) << "yaw " << yaw;
    EXPECT_NEAR(back.y, r.rig->height, 0.05f);
    // Behind: against the car's forward.
    const Vec3 fwd = r.car.root->transform().forward();
    // Exactly behind gives -1, so -0.99 lets the camera stray about 8 degrees to either side.
    EXPECT_LT(glm::dot(glm::normalize(Vec3(back.x, 0, back.z)), fwd), -0.99f);
    // Looking at the target: the camera's forward points at it.
    const Vec3 look = r.rig->cameraRotation() * Vec3(0, 0, 1);
    // The aim point lies lookHeight above the target, not on the target itself.
    const Vec3 aim = glm::normalize(t + Vec3(0, r.rig->lookHeight, 0) - cam);
    EXPECT_GT(glm::dot(look, aim), 0.999f);
    // The rig's own object carries the pose.
    EXPECT_NEAR(glm::length(r.rig->transform().position() - cam), 0.f, 1e-4f);
  }
}

TEST(CarCameraRig, FollowsTheCarAndWidensTheViewWithSpeed) {
  RigScene r;
  EXPECT_NEAR(r.rig->fieldOfView(), r.rig->minFOV, 0.5f);
  r.car.controller->gasInput = 1;
  r.s.Run(12.f);
  // Without real speed the wider view checked below would prove nothing, so the test stops here if
  // the car is slow.
  ASSERT_GT(r.car.controller->speed(), 120.f);
  const Vec3 back = r.rig->cameraPosition() - r.target();
  EXPECT_NEAR(glm::length(Vec3(back.x, 0, back.z)), r.rig->distance, 0.05f);
  EXPECT_LT(back.z, 0.f);  // still behind
  EXPECT_GT(r.rig->fieldOfView(), r.rig->minFOV + 5.f);
  EXPECT_LE(r.rig->fieldOfView(), r.rig->maxFOV);
}

TEST(CarCameraRig, TurnsAfterTheCarButHoldsItsHeadingWhileAirborne) {
  RigScene r;
  r.car.root->transform().SetEulerAngles({0, 90, 0});  // the car turns at once
  r.s.engine.Frame(1.f / 60);
  // One frame after a 90 degree turn the rig must have made up less than half of it.
  EXPECT_LT(r.rig->yaw(), 45.f);  // lags behind
  r.s.Run(3.f);
  EXPECT_NEAR(r.rig->yaw(), 90.f, 1.f);
  r.rig->Airborne();
  EXPECT_TRUE(r.rig->airborne());
  r.car.root->transform().SetEulerAngles({0, 180, 0});
  r.s.Run(1.f);
  EXPECT_NEAR(r.rig->yaw(), 90.f, 1.f);
  r.rig->Grounded();
  r.s.Run(3.f);
  // Headings of 180 and -180 are the same direction, so the sign is dropped.
  EXPECT_NEAR(std::fabs(r.rig->yaw()), 180.f, 1.f);
}

TEST(CarCameraRig, FirstPersonLeavesTheCameraWhereTheGamePutIt) {
  RigScene r;
  r.rig->UseFirstPerson();
  GameObject* cam = r.rig->cameraObject();
  GameObject* hood = r.s.scene().CreateObject("hood", r.car.root);
  cam->SetParent(hood, false);
  cam->transform().SetLocalPosition({0, 0, 3});
  const Vec3 rigBefore = r.rig->transform().position();
  r.car.controller->gasInput = 1;
  r.s.Run(2.f);
  EXPECT_EQ(r.rig->mode(), CarCameraRig::Mode::FirstPerson);
  // Compared exactly: in first person the rig must not write to the camera's position at all, even
  // while the car drives off.
  EXPECT_EQ(cam->transform().localPosition(), Vec3(0, 0, 3));
  EXPECT_EQ(r.rig->transform().position(), rigBefore);
  EXPECT_GT(r.rig->fieldOfView(), r.rig->minFOV);  // the view still widens
  r.rig->UseThirdPerson();
  EXPECT_EQ(cam->parent(), r.rig->gameObject());
  EXPECT_EQ(cam->transform().localPosition(), Vec3(0));
}

TEST(CarCameraRig, ShakesAtSpeedUnlessSwitchedOff) {
  for (bool shake : {true, false}) {
    RigScene r;
    r.rig->shakeEnabled = shake;
    r.car.controller->gasInput = 1;
    r.s.Run(14.f);
    ASSERT_GT(r.car.controller->speed(), r.rig->shakeMinSpeed + 40.f);
    float most = 0;
    // A single frame's offset may happen to be small, so the largest of 30 frames is judged.
    for (int i = 0; i < 30; ++i) {
      r.s.engine.Frame(1.f / 60);
      most = std::max(most, glm::length(r.rig->shakeOffset()));
    }
    if (shake) {
      EXPECT_GT(most, 0.005f);
      EXPECT_LE(most, r.rig->shakeAmplitude * 1.5f);
    } else {
      EXPECT_EQ(most, 0.f);
    }
  }
}

}  // namespace
}  // namespace rl::test
