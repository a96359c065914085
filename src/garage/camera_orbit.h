// camera_orbit.h — the free orbit of the garage camera: the player drags anywhere on the empty
// screen and the rig's rotate pivot turns round the car, its pitch kept between 357.1 degrees
// (-2.9) and 49.9 degrees.
//
// CameraRotateAroundObject sits on the rotate pivot and turns it 10 % of the way to its target
// each frame; CameraRotateButton sits on the drag surface (a ScrollView whose content the drag
// moves) and reports presses, moves and releases to it. Positions are in the UI's world units:
// reference pixels / kPixelsPerUnit, y up.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace redline {

class CameraRotateAroundObject : public rl::Component {
 public:
  static constexpr float kPixelsPerUnit = 180;  // a drag across the screen's width turns ~360 degrees

  float xStarted = 0, yStarted = 0;  // touch position at the press
  float xDifference = 0, yDifference = 0;
  float xCurrent = 0, yCurrent = 0;            // latest touch position
  float xStartedPivot = 0, yStartedPivot = 0;  // pivot angles at the press, degrees
  bool touched = false;
  float xStop = 0;                // the pitch limit last hit, degrees
  rl::Vec3 rotateTo{0};           // the target angles, degrees
  rl::Ref<rl::GameObject> b, bi;  // the orbit runs while at least one is active
  bool reset = true;              // while true the orbit is idle

  void Press(float x, float y);
  void SetTouch(float x, float y);
  void Release();
  // Clamps the pivot's pitch into the allowed range (a step of the frame's update).
  void ApplyPitchLimit();

 protected:
  void Start() override;
  void Update() override;
};

class CameraRotateButton : public rl::Component {
 public:
  rl::Ref<CameraRotateAroundObject> pivot;

 protected:
  void Update() override;

 private:
  bool wasDragging_ = false;
};

}  // namespace redline
