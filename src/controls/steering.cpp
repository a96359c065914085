/*
 * Three ways to write the car's steerInput, each from its own Update. The arrow buttons ramp two
 * shared static values and write their difference, the wheel writes its angle as a share of
 * maxAngle, and tilt writes the device's x acceleration times a sensitivity. For the wheel,
 * FeedTouch supplies the centre and pointer position, OnTouch takes the first position as the grab
 * angle, and Update turns the wheel by the change in angle since the last frame.
 */
#include "controls/steering.h"

#include <algorithm>
#include <cmath>

#include "core/the_manager.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/input/input_router.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_layout.h"

namespace redline {

float ArrowsControlButton::sensitivity = 1;
float ArrowsControlButton::rightInput = 0;
float ArrowsControlButton::leftInput = 0;

void ArrowsControlButton::OnPress(bool isPressed) {
  if (right) rpressing = isPressed;
  if (left) lpressing = isPressed;
}

void ArrowsControlButton::Update() {
  const float dt = engine().time().deltaTime;
  // With sensitivity 1 a held arrow takes 1 s to reach 1; with gravity 5 a released one falls from
  // 1 to 0 in 0.2 s.
  if (right) rightInput = std::clamp(rightInput + (rpressing ? dt * sensitivity : -dt * gravity), 0.f, 1.f);
  if (left) leftInput = std::clamp(leftInput + (lpressing ? dt * sensitivity : -dt * gravity), 0.f, 1.f);
  if (rl::VehicleController* car = Car()) car->steerInput = rightInput - leftInput;
}

float SteeringWheel::AngleFromUp(const rl::Vec2& v) {
  const float len = glm::length(v);
  if (len <= 0) return 0;
  // Up on screen is -y.
  const float c = std::clamp(-v.y / len, -1.f, 1.f);
  return glm::degrees(std::acos(c));
}

void SteeringWheel::Awake() {
  PressControl::Awake();
  // The screen may have named the rim to turn before the wheel first woke (its parent starts
  // hidden); only without one does the whole control turn.
  if (!wheelRect) wheelRect = gameObject();
}

void SteeringWheel::OnPress(bool pressing) {
  if (!pressing) {
    OnDragEnd();
    return;
  }
  isHold = true;
  grabPending_ = true;
  // touchPos may still be from an earlier drag, so this angle is provisional. OnTouch replaces it
  // with the first reported position; otherwise the wheel would jump by the gap between the two.
  wheelTempAngle = AngleFromUp(touchPos - wheelCenter);
}

void SteeringWheel::OnDrag(const rl::Vec2& touch) { touchPos = touch; }

void SteeringWheel::OnTouch(const rl::Vec2& touch) {
  if (!grabPending_) return OnDrag(touch);
  touchPos = touch;
  wheelTempAngle = AngleFromUp(touchPos - wheelCenter);
  grabPending_ = false;
}

void SteeringWheel::OnDragEnd() {
  isHold = false;
  grabPending_ = false;
}

float SteeringWheel::GetInput() const {
  if (maxAngle == 0) return 0;
  return std::nearbyint(wheelAngle / maxAngle * 100.f) / 100.f;
}

int SteeringWheel::GetAngle() const { return int(std::floor(wheelAngle)); }

void SteeringWheel::Update() {
  if (rl::VehicleController* car = Car()) car->steerInput = GetInput();
  if (isHold) {
    if (Interactable) {
      const rl::Vec2 d = touchPos - wheelCenter;
      wheelNewAngle = AngleFromUp(d);
      if (glm::length(d) > centerDeadZoneRadius) {
        const float change = wheelNewAngle - wheelTempAngle;
        // AngleFromUp has no sign, so the side of the centre gives the direction: going from 80 to
        // 90 degrees adds 10 on the right half and subtracts 10 on the left.
        wheelAngle += d.x > 0 ? change : -change;
      }
      wheelAngle = std::clamp(wheelAngle, -maxAngle, maxAngle);
      wheelTempAngle = wheelNewAngle;
    }
  } else if (wheelAngle != 0) {
    // Snapping the last step to 0 stops the wheel from swinging about the centre: at speed 10, 25
    // goes to 15, 5, then 0.
    if (std::fabs(wheelAngle) < wheelFreeSpeed) wheelAngle = 0;
    else wheelAngle -= std::copysign(wheelFreeSpeed, wheelAngle);
  }
  if (rl::GameObject* r = wheelRect.get()) r->transform().SetLocalEulerAngles({0, 0, -wheelAngle});
}

void FeedTouch(SteeringWheel& wheel, const rl::InputRouter& router, const rl::UiLayout& layout) {
  if (!wheel.isPressed()) return;
  const std::optional<rl::Vec2> touch = router.HeldPosition(wheel.gameObject()->GetComponent<rl::Button>());
  if (!touch) return;
  wheel.wheelCenter = layout.ScreenRect(*wheel.gameObject()).center();
  wheel.OnTouch(*touch);
}

float AccelerometerInputSetter::sensitivity = 1;

void AccelerometerInputSetter::Update() {
  if (rl::VehicleController* car = TheManager::handles.carController.get())
    car->steerInput = rl::Device::acceleration().x * sensitivity;
}

}  // namespace redline
