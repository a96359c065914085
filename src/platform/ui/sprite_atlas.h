// sprite_atlas.h — the UI's built-in sprite shapes (rounded panels, circles, arrows, pedals, the
// steering wheel, ...), drawn by code into one greyscale atlas of signed-distance cells.
//
// Each shape is a flat icon defined by a signed distance function in its design box
// (-1..1 each way, y down). Cells store the distance to the shape's edge, so the renderer cuts
// a clean, anti-aliased edge at any drawn size. A cell is kCell texels a side: the design box
// fills it but for kMargin texels all round, room for the soft outside of the edge. A sprite's
// rectangle on screen is the design box; the drawn quad reaches kMargin texels further out.
//
// Texel values: 0.5 (128) on the edge, larger inside; one unit spans 2 x kSpread texels of
// distance. Rows run top to bottom. "white" (or no name) is a plain rectangle and needs no
// cell; names that are not shapes are left to the caller (an image texture, say).
//
// Shapes: rounded (a rounded rectangle; drawn nine-sliced so its corners keep their radius at
// any size), circle, ring, arrow_up, arrow_down, arrow_left, arrow_right, cash, diamond, gear,
// pedal_gas, pedal_brake, steering_wheel, nitro, cross, check, pause, play, star, lock,
// handbrake (the parking brake's sign, a P in a ring between two arcs).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace rl {

struct SpriteShape {
  std::string name;
  int x = 0, y = 0;        // top-left texel of the cell
  bool nineSlice = false;  // rounded: corners keep their radius, the middle stretches
  // Nine-slice only: the corner radius in texels; the corner slice runs kMargin + this far
  // in from each edge of the cell.
  float cornerTexels = 0;
};

class SpriteAtlas {
 public:
  static constexpr int kCell = 128;  // texels a side
  static constexpr int kMargin = 8;  // texels between the cell's edge and the design box
  static constexpr int kSpread = 8;  // texels of distance from the edge to a value of 0 or 1
  static constexpr int kColumns = 8;
  static constexpr float kDesignHalf = (kCell - 2 * kMargin) / 2.f;  // texels per design unit

  // Draws every shape (a few milliseconds).
  SpriteAtlas();

  // A plain rectangle: no cell needed.
  static bool IsPlain(std::string_view name) { return name.empty() || name == "white"; }
  // The shape of that name, or null.
  const SpriteShape* Find(std::string_view name) const;
  std::vector<std::string> names() const;

  // Signed distance from the named shape's edge at a point of its design box (design units,
  // negative inside); nothing for names that are not shapes.
  static std::optional<float> Distance(std::string_view name, const Vec2& designPoint);
  // The atlas texel value of a shape at a point given as fractions of its design box
  // (0, 0 top-left), bilinearly read, 0..1; above 0.5 is inside.
  float Sample(const SpriteShape& shape, const Vec2& fraction) const;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

 private:
  std::vector<SpriteShape> shapes_;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace rl
