// map_drag_area.cpp — turning a drag into a pan.
#include "gameplay/map/map_drag_area.h"

namespace redline {

void MapDragArea::DragAt(const rl::Vec2& fractionInRect) {
  const rl::Vec2 at = fractionInRect * areaSize;
  if (dragging_ && onPan) onPan(at - last_);
  dragging_ = true;
  last_ = at;
}

}  // namespace redline
