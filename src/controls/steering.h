// steering.h — the three steering inputs: arrow buttons, the on-screen wheel, and tilt.
#pragma once
#include "controls/press_control.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace rl {
class InputRouter;
class UiLayout;
}  // namespace rl

namespace redline {

// One arrow button; both arrows share the static inputs and write their difference.
class ArrowsControlButton : public PressControl {
 public:
  static float sensitivity;            // input per second while held
  static float rightInput, leftInput;  // 0..1
  bool right = false, left = false;
  float gravity = 5;  // input per second falling back when released
  bool rpressing = false, lpressing = false;
  void OnPress(bool isPressed) override;

 protected:
  void Update() override;
};

// The on-screen steering wheel, turned by dragging around its centre.
class SteeringWheel : public PressControl {
 public:
  float maxAngle = 500;            // degrees of wheel for full lock
  float wheelFreeSpeed = 10;       // degrees per frame back to centre when let go
  float centerDeadZoneRadius = 5;  // pixels
  bool Interactable = true;
  float wheelAngle = 0, wheelTempAngle = 0, wheelNewAngle = 0;  // degrees
  bool isHold = false;
  rl::Vec2 wheelCenter{0}, touchPos{0};  // screen pixels
  rl::Ref<rl::GameObject> wheelRect;

  void OnPress(bool pressing) override;
  void OnDrag(const rl::Vec2& touch);
  // Where the holding pointer is now (screen pixels): the first report after a press is where
  // the wheel was grabbed, later ones drag it.
  void OnTouch(const rl::Vec2& touch);
  void OnDragEnd();
  // The last touch position (screen pixels) the input reported.
  void SetTouch(const rl::Vec2& touch) { touchPos = touch; }
  // wheelAngle / maxAngle to the nearest hundredth (halves to even).
  float GetInput() const;
  int GetAngle() const;
  bool isPressed() const { return isHold; }
  // Unsigned angle in degrees (0..180) between the screen's up and `v` (screen y grows down).
  static float AngleFromUp(const rl::Vec2& v);

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool grabPending_ = false;  // pressed; the grab angle comes with the first touch position
};

// While a pointer holds the wheel's button: the wheel's centre and that pointer's position, in
// window pixels, handed to the wheel (the game calls this every frame before the engine's).
void FeedTouch(SteeringWheel& wheel, const rl::InputRouter& router, const rl::UiLayout& layout);

// Steering by tilting the device.
class AccelerometerInputSetter : public rl::Component {
 public:
  static float sensitivity;

 protected:
  void Update() override;
};

}  // namespace redline
