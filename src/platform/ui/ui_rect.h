// ui_rect.h — an axis-aligned rectangle in UI pixels (x right, y down from the top-left).
#pragma once
#include "platform/engine/math.h"

namespace rl {

struct UiRect {
  Vec2 min{0, 0};   // top-left corner, pixels
  Vec2 size{0, 0};  // width and height, pixels

  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  // True when `p` lies inside or on the edge.
  bool Contains(const Vec2& p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
  UiRect Scaled(float s) const { return {min * s, size * s}; }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace rl
