// ui_tile_map.cpp — tile signatures and the rectangles made of flagged tiles.
#include "platform/ui/ui_tile_map.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/texture.h"
#include "platform/ui/ui_renderer_batch.h"

namespace rl {
namespace {

// Turns one frame's UI quads into the tiles they cover and the tiles to redraw, by comparing a
// running hash per tile with the one kept from the frame before. Update() does this and leaves its
// results in covered_, dirty_ and quadBounds_. TakeVacated() reads last_, which Update() has just
// swapped in, so it belongs after Update() in a frame; it also moves inLayer_ on to the current
// coverage. A signature of 0 is reserved for a tile that no quad touches.
constexpr uint64_t kEmpty = 0;
// Start value for a tile's first quad, and the fallback when mixing happens to give 0, so a
// covered tile can't read as empty.
constexpr uint64_t kCoveredSeed = 0x9e3779b97f4a7c15ull;

// Passing an earlier result as `h` chains calls, so several fields fold into one order-dependent
// value.
uint64_t Hash(const void* data, size_t bytes, uint64_t h = 1469598103934665603ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// The rectangles the flagged tiles make, in tile units, not overlapping.
std::vector<UiPixelRect> Rectangles(const std::vector<uint8_t>& flag, int columns, int rows) {
  // `open` holds rectangles that reach down to the previous row, `done` those that can't grow.
  // Rows 0110, 0110, 0100 give {1,0,3,2} and then {1,2,2,3}, because the third run is narrower.
  std::vector<UiPixelRect> done, open;
  for (int r = 0; r < rows; ++r) {
    std::vector<UiPixelRect> next;
    for (int c = 0; c < columns;) {
      if (!flag[size_t(r) * columns + c]) {
        ++c;
        continue;
      }
      int end = c;
      while (end < columns && flag[size_t(r) * columns + end]) ++end;
      UiPixelRect run{c, r, end, r + 1};
      auto same =
          std::find_if(open.begin(), open.end(), [&](const UiPixelRect& o) { return o.x0 == c && o.x1 == end; });
      if (same != open.end()) {
        run.y0 = same->y0;
        // What stays in `open` after the row is closed into `done`; a continued rectangle left
        // here would be returned twice.
        open.erase(same);
      }
      next.push_back(run);
      c = end;
    }
    done.insert(done.end(), open.begin(), open.end());
    open = std::move(next);
  }
  done.insert(done.end(), open.begin(), open.end());
  return done;
}

}  // namespace

void UiTileMap::Update(const UiDrawList& list, int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    // Rounded up: 100 pixels make 7 tiles, the last one only 4 pixels wide.
    columns_ = (width + kTile - 1) / kTile;
    rows_ = (height + kTile - 1) / kTile;
    // Tile indices mean other places once the grid changes, so no history is carried over.
    last_.assign(size_t(columns_) * rows_, kEmpty);
    inLayer_.assign(last_.size(), 0);
    invalid_ = true;
  }
  signature_.assign(size_t(columns_) * rows_, kEmpty);
  live_.assign(signature_.size(), 0);
  quadBounds_.assign(list.indices.size() / 6, UiPixelRect{});

  for (const UiBatch& b : list.batches) {
    const Texture* image = b.image.get();
    const uint64_t imageVersion = image ? image->version() : 0;
    const bool live = image && image->isRenderTarget();
    for (uint32_t i = b.firstIndex; i + 6 <= b.firstIndex + b.indexCount && i + 6 <= list.indices.size(); i += 6) {
      // Takes the quad's four corners to be consecutive vertices starting at its lowest index.
      const uint32_t first = *std::min_element(list.indices.begin() + i, list.indices.begin() + i + 6);
      if (first + 4 > list.vertices.size()) continue;
      const UiVertex* v = &list.vertices[first];
      float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
      for (int k = 1; k < 4; ++k) {
        x0 = std::min(x0, v[k].position.x);
        x1 = std::max(x1, v[k].position.x);
        y0 = std::min(y0, v[k].position.y);
        y1 = std::max(y1, v[k].position.y);
      }
      // The pixels from floor(x0) to ceil(x1) - 1 (and the same down), those in the window.
      if (x1 <= x0 || y1 <= y0 || x1 <= 0 || y1 <= 0 || x0 >= float(width_) || y0 >= float(height_)) continue;
      // A quad from x 10.2 to 33.5 touches pixels 10 to 33, so px0 is 10, px1 is 34 and the tile
      // columns are 0 to 2.
      const int px0 = std::max(0, int(std::floor(x0))), px1 = std::min(width_, int(std::ceil(x1)));
      const int py0 = std::max(0, int(std::floor(y0))), py1 = std::min(height_, int(std::ceil(y1)));
      quadBounds_[i / 6] = {px0, py0, px1, py1};
      const int c0 = px0 / kTile;
      const int c1 = px1 - 1;
      const int r0 = py0 / kTile;
      const int r1 = py1 - 1;
      uint64_t h = Hash(v, 4 * sizeof(UiVertex));
      h = Hash(&b.variant, sizeof b.variant, h);
      // The image counts by address; its version is hashed as well, so new contents in the same
      // texture also change the signature.
      h = Hash(&image, sizeof image, h);
      h = Hash(&imageVersion, sizeof imageVersion, h);
      for (int r = r0; r <= r1 / kTile; ++r)
        for (int c = c0; c <= c1 / kTile; ++c) {
          uint64_t& s = signature_[size_t(r) * columns_ + c];
          // Multiplying before adding makes the order count: two overlapping quads that swap
          // places give another signature.
          s = (s == kEmpty ? kCoveredSeed : s) * 31 + h;
          if (s == kEmpty) s = kCoveredSeed;
          if (live) live_[size_t(r) * columns_ + c] = 1;
        }
    }
  }

  std::vector<uint8_t> coveredFlag(signature_.size()), dirtyFlag(signature_.size());
  for (size_t t = 0; t < signature_.size(); ++t) {
    coveredFlag[t] = signature_[t] != kEmpty;
    dirtyFlag[t] = coveredFlag[t] && (invalid_ || live_[t] || signature_[t] != last_[t]);
  }
  invalid_ = false;
  // Only after the comparison above; the old values left in signature_ are overwritten by the next
  // Update().
  last_.swap(signature_);

  covered_ = PixelRectangles(coveredFlag);
  dirty_ = PixelRectangles(dirtyFlag);
  MergeDown(dirty_, kMaxDirtyRects);
}

std::vector<UiPixelRect> UiTileMap::PixelRectangles(const std::vector<uint8_t>& flag) const {
  std::vector<UiPixelRect> rects = Rectangles(flag, columns_, rows_);
  for (UiPixelRect& r : rects)
    r = {r.x0 * kTile, r.y0 * kTile, std::min(width_, r.x1 * kTile), std::min(height_, r.y1 * kTile)};
  return rects;
}

std::vector<UiPixelRect> UiTileMap::TakeVacated() {
  std::vector<uint8_t> vacated(inLayer_.size());
  bool any = false;
  for (size_t t = 0; t < inLayer_.size(); ++t) {
    const bool covered = last_[t] != kEmpty;
    vacated[t] = inLayer_[t] && !covered;
    any = any || vacated[t];
    inLayer_[t] = covered;
  }
  if (!any) return {};
  return PixelRectangles(vacated);  // not joined: a joint rectangle could take in covered tiles
}

void UiTileMap::MergeDown(std::vector<UiPixelRect>& rects, size_t most) {
  const auto join = [](const UiPixelRect& a, const UiPixelRect& b) {
    return UiPixelRect{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
  };
  // The two whose joint rectangle adds the fewest pixels become it, until few enough are left.
  while (rects.size() > most && rects.size() > 1) {
    size_t bestA = 0, bestB = 1;
    long long bestWaste = -1;
    for (size_t a = 0; a < rects.size(); ++a)
      for (size_t b = a + 1; b < rects.size(); ++b) {
        // Two 16x16 tiles with a one-tile gap join to 48x16, so the waste is 768 - 512 = 256
        // pixels.
        const long long waste = (long long)join(rects[a], rects[b]).area() - rects[a].area() - rects[b].area();
        if (bestWaste < 0 || waste < bestWaste) {
          bestWaste = waste;
          bestA = a;
          bestB = b;
        }
      }
    rects[bestA] = join(rects[bestA], rects[bestB]);
    // bestB is always the larger index, so erasing it leaves the joined rectangle at bestA in
    // place.
    rects.erase(rects.begin() + long(bestB));
  }
}

}  // namespace rl
