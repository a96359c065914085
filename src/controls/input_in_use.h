// input_in_use.h — which kind of input the player drives with now: the keyboard, a gamepad or
// the on-screen (touch) controls. The game notes the device of the last press every frame;
// screens that explain the controls (the first drive's hint) read it.
#pragma once

namespace redline {

enum class InputKind { Keys, Pad, Touch };

class InputInUse {
 public:
  InputInUse() = delete;
  static InputKind kind() { return kind_; }
  static void Set(InputKind kind) { kind_ = kind; }

 private:
  static inline InputKind kind_ = InputKind::Keys;
};

}  // namespace redline
