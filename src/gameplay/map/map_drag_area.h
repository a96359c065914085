// map_drag_area.h — the full map's surface under the cursors: a mouse or finger dragged over it
// pans the map (the cursors above it take their own presses).
#pragma once
#include <functional>

#include "platform/engine/math.h"
#include "platform/ui/drag_control.h"

namespace redline {

class MapDragArea : public rl::DragControl {
 public:
  // Called with each move in reference pixels (x right, y down).
  std::function<void(rl::Vec2)> onPan;
  rl::Vec2 areaSize{1280, 720};  // the area's rectangle, reference pixels
  // No point of its own: the map pans by its keys and pad, not by nudging a marker here.
  rl::Vec2 dragPoint() const override { return {0.5f, 0.5f}; }

 protected:
  void DragAt(const rl::Vec2& fractionInRect) override;
  void DragEnd() override { dragging_ = false; }

 private:
  bool dragging_ = false;
  rl::Vec2 last_{0};
};

}  // namespace redline
