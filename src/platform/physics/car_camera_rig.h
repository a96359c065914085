// car_camera_rig.h — the chase camera of a car.
//
// The rig is its own object; its child "Camera" is the camera the renderer looks through
// (made when missing). In third-person mode the rig, every LateUpdate, stands `distance`
// behind and `height` above the follow target (the car's child "c", else the car), turning
// after the car's heading with some lag, and looks at the target; its field of view widens
// from minFOV at a standstill to maxFOV at fovFullSpeed. While the car is airborne the rig
// keeps its heading instead of following the car's tumbling. In first-person mode the game
// parents the camera to an anchor on the car; the rig leaves the pose alone and only keeps
// the field of view. Headless it just computes its pose.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace rl {

class GameObject;
class Rigidbody;
class VehicleController;

class CarCameraRig : public Component {
 public:
  enum class Mode { ThirdPerson, FirstPerson };

  // ---- view
  float distance = 6;        // m behind the target
  float height = 2;          // m above the target
  float lookHeight = 0.5f;   // m above the target that the camera looks at
  float minFOV = 55;         // degrees at a standstill
  float maxFOV = 72;         // degrees at fovFullSpeed
  float fovFullSpeed = 180;  // km/h
  // ---- smoothing (1/s: how fast the view closes the gap; 0 = at once)
  float rotationSmoothing = 4;
  float heightSmoothing = 6;
  float fovSmoothing = 3;
  // ---- shake
  bool shakeEnabled = true;
  float shakeAmplitude = 0.04f;  // m at and above shakeFullSpeed
  float shakeMinSpeed = 80;      // km/h where the shake begins
  float shakeFullSpeed = 200;    // km/h
  // A jolt (a crash) adds a shake that dies away over joltDuration; the sum of jolts in play
  // never exceeds maxJolt x joltShare, whatever the game asks (either 0 turns jolts off).
  float maxJolt = 0.25f;       // m
  float joltDuration = 0.45f;  // s
  float joltShare = 1;         // 0..1: the player's camera-shake setting scales every jolt and the bound

  // Follows this car: its child "c" if it has one, else the car itself.
  void SetTarget(GameObject* car);
  GameObject* target() const { return target_.get(); }
  GameObject* car() const { return car_.get(); }
  // The camera object (child "Camera").
  GameObject* cameraObject() const { return camera_.get(); }

  Mode mode() const { return mode_; }
  // Back behind the car; the camera returns under the rig.
  void UseThirdPerson();
  // The camera is the game's to place (under a hood or cockpit anchor).
  void UseFirstPerson();

  // The car's ground state, told by the game.
  void Grounded() { airborne_ = false; }
  void Airborne() { airborne_ = true; }
  bool airborne() const { return airborne_; }

  // Shakes the view by `metres` x joltShare (clamped to maxJolt x joltShare with what is still
  // shaking), dying away.
  // Third-person view only; shakeEnabled (the speed shake) does not turn it off.
  void Jolt(float metres);
  float joltLeft() const { return jolt_; }  // m of jolt amplitude still in play

  // Jumps to the resting view behind the target, optionally facing `yawDegrees` instead.
  void Snap();
  void SnapToYaw(float yawDegrees);

  // ---- readings (from the last LateUpdate)
  float fieldOfView() const { return fov_; }  // degrees
  Vec3 cameraPosition() const { return position_; }
  Quat cameraRotation() const { return rotation_; }
  Vec3 shakeOffset() const { return shake_; }  // m, already in cameraPosition
  float yaw() const { return yaw_; }           // degrees

  // Fields: distance, height, lookHeight, minFOV, maxFOV, fovFullSpeed, rotationSmoothing,
  // heightSmoothing, fovSmoothing, shakeEnabled, shakeAmplitude, shakeMinSpeed,
  // shakeFullSpeed, maxJolt, joltDuration, joltShare, mode ("TPS" or "FPS"), target (object path of the car).
  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  float CarSpeedKmh() const;
  float TargetYaw() const;
  void Place(float dt, bool snap);

  Ref<GameObject> car_;
  Ref<GameObject> target_;
  Ref<GameObject> camera_;
  Mode mode_ = Mode::ThirdPerson;
  bool airborne_ = false;
  bool placed_ = false;
  float yaw_ = 0;         // degrees
  float baseHeight_ = 0;  // smoothed target height (m)
  float fov_ = 55;
  float time_ = 0;  // s, drives the shake
  Vec3 position_{0};
  Quat rotation_{1, 0, 0, 0};
  Vec3 shake_{0};
  float jolt_ = 0;      // m, current jolt amplitude
  float joltTime_ = 0;  // s
  Vec3 JoltOffset(float dt);
  float JoltBound() const;  // m: maxJolt x joltShare
};

}  // namespace rl
