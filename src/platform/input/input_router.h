// input_router.h — hands pointer input (mouse and touch) to the UI's controls: presses, hover,
// button clicks, slider and scroll-view drags, several fingers at once.
//
// Sections: pointers; feeding SDL events; feeding pointers directly; what is held.
//
// A press goes to the control UiLayout::HitTest finds under it; that pointer then holds the
// control until it is lifted, and the control keeps receiving its moves wherever it goes:
//   Button      Press() on the way down; Release(over) on the way up, `over` true only when
//               the button is still what is under the pointer (so a release elsewhere is not
//               a click). The mouse, when not pressed, hovers buttons (SetHovered).
//   Slider      SetValueAt at the press and at every move.
//   DragControl PointerAt at the press, at every move and at the release, then PointerEnd (the
//               colour picker's hue strip and square).
//   ScrollView  Drag by every move (reference pixels), EndDrag when lifted. A press on a button
//               inside a scroll view that travels kDragThreshold turns into a drag of the
//               scroll view (the button is released without a click).
// Each finger holds its own control, so gas and steering are held at the same time. A second
// pointer pressing a control another pointer holds is ignored. Losing the window's focus lets
// go of everything without clicks.
//
// Only pointer events are used; keys and game controllers are the ActionMap's
// (action_map.h). Feed every event to both: the router never hides input from the actions,
// and the on-screen controls work alongside the keyboard and gamepad.
//
// Coordinates: window pixels of the drawable (Engine::screen()), x right, y down. SDL reports
// mouse positions in window units, which differ from pixels on high-DPI screens: tell the
// router the window's size in those units (SetWindowSize). Mouse events SDL makes up from
// touches, and touches it makes up from the mouse, are ignored (the real ones come too).
#pragma once
#include <compare>
#include <cstdint>
#include <map>
#include <optional>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/input/event_sink.h"
#include "platform/ui/ui_layout.h"

namespace rl {

class Button;
class Engine;
class GameObject;
class UiControl;

// One pointer: the mouse, or one finger of one touch device.
struct PointerId {
  static constexpr int64_t kMouseDevice = -1000;

  int64_t device = kMouseDevice;  // SDL touch device id, or kMouseDevice
  int64_t finger = 0;             // SDL finger id (0 for the mouse)

  static PointerId Mouse() { return {}; }
  static PointerId Finger(int64_t device, int64_t finger) { return {device, finger}; }
  friend auto operator<=>(const PointerId&, const PointerId&) = default;
};

class InputRouter : public EventSink {
 public:
  // Reference pixels a pointer travels before a press inside a scroll view becomes a drag.
  static constexpr float kDragThreshold = 12;

  explicit InputRouter(Engine& engine, UiScaleMode mode = UiScaleMode::MatchHeight);
  ~InputRouter() override;
  InputRouter(const InputRouter&) = delete;
  InputRouter& operator=(const InputRouter&) = delete;

  // The window's size in SDL's mouse units (Window::width(), height()). Unset (or 0): the same
  // as the drawable's pixels.
  void SetWindowSize(int width, int height);
  UiScaleMode scaleMode() const { return mode_; }
  void SetScaleMode(UiScaleMode mode) { mode_ = mode; }

  // --- Feeding SDL events: mouse button down/up and motion (left button), finger down/up and
  // motion, window focus and leave. Returns true when the UI used the event (a control took a
  // press, or a held pointer moved or let go). Other events return false.
  bool HandleEvent(const SDL_Event& event) override;

  // --- Feeding pointers directly (window pixels); what HandleEvent does for each event.
  // Returns whether a control took the press.
  bool PointerDown(PointerId pointer, const Vec2& windowPixels);
  // Returns whether the pointer holds a control.
  bool PointerMove(PointerId pointer, const Vec2& windowPixels);
  // Returns whether the pointer held a control.
  bool PointerUp(PointerId pointer, const Vec2& windowPixels);
  // Lets go of what the pointer holds without a click.
  void PointerCancel(PointerId pointer);
  // Lets go of every pointer without clicks, and ends the mouse's hover.
  void ReleaseAll();

  // --- What is held.
  // True while a pointer holds the control and it is still interactable (a button also still
  // pressed). What the touch driving controls ask of their gas and brake buttons every frame.
  bool IsHeld(const UiControl* control) const;
  // The control the pointer holds, or null.
  UiControl* HeldControl(PointerId pointer) const;
  // Pointers down right now (on a control or not).
  size_t pointerCount() const { return pointers_.size(); }
  // The button the mouse hovers, or null.
  Button* hoveredButton() const;
  // Where the pointer holding `control` is, window pixels; nothing when no pointer holds it.
  std::optional<Vec2> HeldPosition(const UiControl* control) const;
  // Where a pointer that is down is, window pixels.
  std::optional<Vec2> PointerPosition(PointerId pointer) const;

 private:
  enum class HoldKind { None, Button, Slider, ScrollView, Drag };
  struct Hold {
    Ref<UiControl> control;
    HoldKind kind = HoldKind::None;
    Vec2 start{0, 0};  // window pixels
    Vec2 last{0, 0};
  };

  UiLayout Layout() const;
  Vec2 FromMouse(int x, int y) const;
  Vec2 FromFinger(float x, float y) const;
  void UpdateHover(const Vec2& windowPixels);
  void EndHover();
  bool HeldByAnother(const UiControl* control, PointerId pointer) const;

  Engine& engine_;
  UiScaleMode mode_;
  int windowWidth_ = 0, windowHeight_ = 0;
  std::map<PointerId, Hold> pointers_;
  Ref<Button> hovered_;
};

}  // namespace rl
