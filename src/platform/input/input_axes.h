// input_axes.h — the player's keyboard and gamepad input read by name, for components that ask
// for "the steering axis" rather than for a key.
//
// Axes (from the desktop actions of action_map.h):
//   "Horizontal"  steer, -1 (left) .. 1 (right)
//   "Vertical"    throttle minus brake, -1 .. 1
//   "Jump"        handbrake, 0 .. 1
// Buttons, true in the frame they were pressed:
//   "Cancel"      pause (Escape, P, Start)
//   "Camera"      change camera (C, Back)
// The values come from the window's ActionMap, which registers itself here while it lives;
// without one (headless runs) every axis reads 0 and no button is ever down. Unknown names read
// 0 / false.
#pragma once
#include <string_view>

namespace rl {

class ActionMap;

class InputAxes {
 public:
  static float GetAxis(std::string_view name);
  static bool GetButtonDown(std::string_view name);

  // The action map the axes read (null: none). ActionMap calls this itself.
  static void SetSource(const ActionMap* map);
  static const ActionMap* source();
};

}  // namespace rl
