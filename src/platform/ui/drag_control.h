// drag_control.h — the base of controls that follow a pointer over their rectangle (the colour
// picker's hue strip and saturation-brightness square).
//
// The input router calls PointerAt with the pointer's place as fractions of the control's
// rectangle (x right, y down; outside the rectangle the fractions run past 0..1) at the press,
// at every move and at the release, and PointerEnd when the pointer lets go (or is cancelled);
// those forward to the subclass's DragAt and DragEnd.
//
// Without a pointer (keys, a pad: MenuNavigator) Nudge moves the drag point by a step from where
// it is, as a press there and a release would; a control that moves along x only (a strip) says
// so with twoDimensional() false.
#pragma once
#include "platform/engine/math.h"
#include "platform/ui/ui_control.h"

namespace rl {

class DragControl : public UiControl {
 public:
  // True from the press until the pointer lets go.
  bool pressing() const { return pressing_; }

  // The router's entry points: they keep `pressing` and ignore a control that is not
  // interactable.
  void PointerAt(const Vec2& fractionInRect) {
    if (!interactable()) return;
    pressing_ = true;
    DragAt(fractionInRect);
  }
  void PointerEnd() {
    if (!pressing_) return;
    pressing_ = false;
    DragEnd();
  }

  // Where the drag point is now, as fractions of the rectangle (x right, y down).
  virtual Vec2 dragPoint() const = 0;
  virtual bool twoDimensional() const { return true; }
  // Moves the drag point by `delta` fractions (kept inside the rectangle) and lets go.
  void Nudge(const Vec2& delta) {
    if (!interactable()) return;
    Vec2 to = dragPoint() + delta;
    to.x = to.x < 0 ? 0 : to.x > 1 ? 1 : to.x;
    to.y = to.y < 0 ? 0 : to.y > 1 ? 1 : to.y;
    PointerAt(to);
    PointerEnd();
  }

 protected:
  virtual void DragAt(const Vec2& fractionInRect) = 0;
  virtual void DragEnd() {}

 private:
  bool pressing_ = false;
};

}  // namespace rl
