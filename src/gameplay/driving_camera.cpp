#include "gameplay/driving_camera.h"

#include "core/the_manager.h"
#include "platform/engine/game_object.h"
#include "platform/physics/car_camera_rig.h"

namespace redline {

namespace {
constexpr float kAheadOfAnchor = 3;  // metres along the anchor's forward
}

bool CycleDrivingCamera() {
  rl::CarCameraRig* rig = TheManager::handles.carCamera.get();
  rl::GameObject* car = TheManager::handles.carObject.get();
  if (!rig || !car || TheManager::scene.menu || !rig->cameraObject()) return false;
  if (rig->mode() == rl::CarCameraRig::Mode::FirstPerson) {
    rig->UseThirdPerson();
    rig->Snap();
    return true;
  }
  rl::GameObject* hood = car->FindChild("HoodCamera");
  if (!hood) return false;
  // The anchor itself stays inactive; the camera rides on the car 3 m ahead of it.
  rig->UseFirstPerson();
  rl::GameObject* cam = rig->cameraObject();
  const rl::Transform& anchor = hood->transform();
  cam->SetParent(hood->parent(), false);
  cam->transform().SetLocalPosition(anchor.localPosition() + anchor.localRotation() * rl::Vec3(0, 0, kAheadOfAnchor));
  cam->transform().SetLocalRotation(anchor.localRotation());
  return true;
}

}  // namespace redline
