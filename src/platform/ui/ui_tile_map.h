// ui_tile_map.h — which parts of the window the UI covers, and which of them changed.
//
// The UI is kept drawn in a layer of its own and only redrawn where its quads changed; each
// frame the layer is laid over the 3D picture only where the UI is. The window is cut into
// square tiles of kTile pixels; every frame Update() gives each tile a signature of the quads
// that touch it (their corners, colours, texture coordinates, program and image, in drawing
// order). A tile is covered when a quad touches it, and dirty when it is covered and its
// signature differs from the last frame's, or after Invalidate() (new fonts, a new layer).
// Tiles showing an image that is a render target (its pixels change without the quads
// changing) are dirty every frame.
//
// Both kinds come back as rectangles: runs of tiles along a row, merged with the run of the
// same width in the row above, which do not overlap. When the dirty tiles make more than
// kMaxDirtyRects rectangles (each costs a pass over the UI's draws), the two whose joint
// rectangle adds the fewest clean pixels are joined until no more are left; joined rectangles
// may overlap others, which only draws those pixels twice alike.
#pragma once
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace rl {

struct UiDrawList;

// Window pixels, x right, y down; x1 and y1 are one past the edge.
struct UiPixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int area() const { return (x1 - x0) * (y1 - y0); }
  bool operator==(const UiPixelRect&) const = default;
};

class UiTileMap {
 public:
  static constexpr int kTile = 16;
  static constexpr int kMaxDirtyRects = 6;

  // This frame's quads in a window of width x height pixels.
  void Update(const UiDrawList& list, int width, int height);
  // Every covered tile is dirty at the next Update.
  void Invalidate() { invalid_ = true; }
  // The layer the tiles are drawn in was cleared (or made): nothing is in it.
  void LayerCleared() { std::fill(inLayer_.begin(), inLayer_.end(), 0); }
  // Tiles drawn in the layer earlier that the UI no longer covers, as rectangles to clear; the
  // layer then holds the covered tiles alone (once they are drawn, as dirty() says).
  std::vector<UiPixelRect> TakeVacated();

  const std::vector<UiPixelRect>& covered() const { return covered_; }
  const std::vector<UiPixelRect>& dirty() const { return dirty_; }
  // The window pixels each quad of the last Update's list touches, by quad (indices 6q..6q+5);
  // empty for quads outside the window.
  const std::vector<UiPixelRect>& quadBounds() const { return quadBounds_; }

  // Joins rectangles pairwise, fewest added pixels first, until at most `most` are left.
  static void MergeDown(std::vector<UiPixelRect>& rects, size_t most);

 private:
  // The rectangles the flagged tiles make, in window pixels (cut at the window's edges).
  std::vector<UiPixelRect> PixelRectangles(const std::vector<uint8_t>& flag) const;

  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  bool invalid_ = true;
  std::vector<uint64_t> signature_, last_;
  std::vector<uint8_t> live_;     // tiles whose pixels change by themselves
  std::vector<uint8_t> inLayer_;  // tiles the layer may hold pixels in
  std::vector<UiPixelRect> covered_, dirty_, quadBounds_;
};

}  // namespace rl
