// test_driving_camera.cpp — the camera key: chase view and hood view in turn, only when driving.
#include "game_fixture.h"
#include "gameplay/driving_camera.h"
#include "platform/physics/car_camera_rig.h"

namespace redline::test {

using DrivingCamera = GameTest;

// CycleDrivingCamera returns whether it switched. The first call on the map moves the camera
// object under the car, the second gives it back to the rig, so the parent shows which view is
// active.
TEST_F(DrivingCamera, AlternatesBetweenChaseAndHoodViews) {
  Load("MainGarage");
  EXPECT_FALSE(CycleDrivingCamera()) << "the garage has no car to drive";
  Load("Freeroam");
  Frames(2);
  rl::CarCameraRig* rig = TheManager::handles.carCamera.get();
  rl::GameObject* car = TheManager::handles.carObject.get();
  ASSERT_NE(rig, nullptr);
  ASSERT_NE(car, nullptr);
  rl::GameObject* cam = rig->cameraObject();
  rl::GameObject* hood = car->FindChild("HoodCamera");
  ASSERT_NE(hood, nullptr);

  ASSERT_TRUE(CycleDrivingCamera());
  EXPECT_EQ(rig->mode(), rl::CarCameraRig::Mode::FirstPerson);
  EXPECT_EQ(cam->parent(), car);
  EXPECT_TRUE(cam->activeInHierarchy());
  // The hood view sits 3 units ahead of the template's HoodCamera marker, measured in the car's
  // local space because the camera is now its child.
  const rl::Vec3 expected = hood->transform().localPosition() + rl::Vec3(0, 0, 3);
  EXPECT_NEAR(glm::distance(cam->transform().localPosition(), expected), 0.f, 1e-4f);
  // Several frames run to show that the rig's own update does not pull the camera back.
  Frames(5);
  EXPECT_EQ(cam->parent(), car) << "the rig leaves a first-person camera where the game put it";

  ASSERT_TRUE(CycleDrivingCamera());
  EXPECT_EQ(rig->mode(), rl::CarCameraRig::Mode::ThirdPerson);
  EXPECT_EQ(cam->parent(), rig->gameObject());
}

}  // namespace redline::test
