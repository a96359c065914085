// world_picture.cpp — painting a map's scenery from above.
// Sections: collecting the pieces · painting · the Freeroam picture
#include "gameplay/map/world_picture.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/render/texture.h"

namespace redline {

namespace {

// ---- Collecting the pieces -------------------------------------------------------------------

enum class Shape { Rect, Ellipse };

// One scenery shape flattened to the ground plane. Pieces are gathered in full before painting,
// because the paint order depends on comparing `top` across all the templates.
struct Piece {
  Shape shape = Shape::Rect;
  float top = 0;       // metres: the higher covers the lower
  rl::Vec2 centre{0};  // world x, z
  rl::Vec2 half{0};    // half extents along the piece's own axes (metres)
  float yaw = 0;       // radians, about +y
  rl::Color color;
};

// How a material looks from above: its pieces' colours multiply it; glow and lamp heads are
// not drawn (false).
bool MaterialTint(const std::string& material, rl::Color& tint) {
  // Matching is by substring and the first hit wins, so a name holding both "water" and "ramp"
  // gets the water colour. On false, `tint` is left unset and Geometry skips the whole component.
  if (material.find("lampGlow") != std::string::npos || material.find("lampHead") != std::string::npos) return false;
  if (material.find("water") != std::string::npos) tint = {0.16f, 0.38f, 0.62f, 1};
  else if (material.find("ramp") != std::string::npos) tint = {0.95f, 0.58f, 0.14f, 1};
  else if (material.find("mainBuilding") != std::string::npos) tint = {0.72f, 0.72f, 0.76f, 1};
  else tint = {1, 1, 1, 1};
  return true;
}

// An entry that is not a number reads as 0 instead of throwing. The index is not checked here:
// callers must keep `i` inside the list.
float At(const nlohmann::json& list, size_t i) {
  const auto& v = list[i];
  return v.is_number() ? v.get<float>() : 0.f;
}

rl::Color Tinted(const nlohmann::json& list, size_t i, const rl::Color& tint) {
  return {At(list, i) * tint.r, At(list, i + 1) * tint.g, At(list, i + 2) * tint.b, 1};
}

// Gathers the pieces, bounds and zone labels of every template in one walk. `min` and `max` start
// inside out, so the first Grow replaces both.
struct Collector {
  std::vector<Piece> pieces;
  rl::Vec2 min{1e9f}, max{-1e9f};
  std::vector<WorldZoneLabel> zones;

  void Grow(rl::Vec2 lo, rl::Vec2 hi) {
    min = glm::min(min, lo);
    max = glm::max(max, hi);
  }

  // Each list is flat, with a fixed number of values per record: quads hold x, z, x, z, height,
  // then r, g, b; boxes and wedges hold centre, size, yaw in degrees, then colour; crowns hold
  // centre, three radii, then colour. `at` is the owner's summed world position.
  void Geometry(const nlohmann::json& c, const rl::Vec3& at, rl::Vec2* groundLo, rl::Vec2* groundHi) {
    rl::Color tint;
    if (!MaterialTint(c.value("material", std::string()), tint)) return;
    auto list = [&](const char* name, size_t stride) -> const nlohmann::json* {
      auto it = c.find(name);
      if (it == c.end() || !it->is_array() || it->size() < stride) return nullptr;
      return &*it;
    };
    if (const auto* q = list("quads", 8)) {
      // The bound drops an incomplete record at the end. The two corners may come in any order:
      // (10, 0) and (0, 20) give lo (0, 0), hi (10, 20), centre (5, 10) and half (5, 10).
      for (size_t i = 0; i + 8 <= q->size(); i += 8) {
        const rl::Vec2 a{At(*q, i) + at.x, At(*q, i + 1) + at.z}, b{At(*q, i + 2) + at.x, At(*q, i + 3) + at.z};
        const rl::Vec2 lo = glm::min(a, b), hi = glm::max(a, b);
        pieces.push_back(
            {Shape::Rect, At(*q, i + 4) + at.y, (lo + hi) * 0.5f, (hi - lo) * 0.5f, 0, Tinted(*q, i + 5, tint)});
        Grow(lo, hi);
        if (groundLo && i == 0) {  // a zone's first quad is its ground
          *groundLo = lo;
          *groundHi = hi;
        }
      }
    }
    // Boxes and wedges: centre, size, yaw; a wedge's height counts from its base.
    auto solids = [&](const nlohmann::json* l, bool wedge) {
      if (!l) return;
      for (size_t i = 0; i + 10 <= l->size(); i += 10) {
        const rl::Vec2 centre{At(*l, i) + at.x, At(*l, i + 2) + at.z};
        const float height = At(*l, i + 4);
        // With y 5 and height 10, a box tops out at 10 and a wedge at 15.
        const float top = At(*l, i + 1) + at.y + (wedge ? height : height * 0.5f);
        const rl::Vec2 half{std::fabs(At(*l, i + 3)) * 0.5f, std::fabs(At(*l, i + 5)) * 0.5f};
        const float yaw = glm::radians(At(*l, i + 6));
        pieces.push_back({Shape::Rect, top, centre, half, yaw, Tinted(*l, i + 7, tint)});
        // Half extents of the axis-aligned box around the turned rectangle: half (10, 2) at a yaw
        // of 90 degrees reaches (2, 10).
        const float c = std::fabs(std::cos(yaw)), s = std::fabs(std::sin(yaw));
        const rl::Vec2 reach{c * half.x + s * half.y, s * half.x + c * half.y};
        Grow(centre - reach, centre + reach);
      }
    };
    solids(list("boxes", 10), false);
    solids(list("wedges", 10), true);
    if (const auto* t = list("crowns", 9)) {
      for (size_t i = 0; i + 9 <= t->size(); i += 9) {
        const rl::Vec2 centre{At(*t, i) + at.x, At(*t, i + 2) + at.z};
        const rl::Vec2 half{std::fabs(At(*t, i + 3)), std::fabs(At(*t, i + 5))};
        // The sizes are radii, so they are not halved as a box's are. Crowns do not grow the
        // bounds, and Paint cuts off whatever hangs over the picture's edge.
        pieces.push_back({Shape::Ellipse, At(*t, i + 1) + at.y + std::fabs(At(*t, i + 4)), centre, half, 0,
                          Tinted(*t, i + 6, tint)});
      }
    }
  }

  // Walks the tree depth first, adding up positions only; no rotation or scale of a parent is
  // applied. `at` is a copy, so one child's offset never reaches its siblings. The depth limit
  // ends the recursion on extremely deep trees.
  void Object(const nlohmann::json& o, rl::Vec3 at, int depth) {
    if (!o.is_object() || depth > 64) return;
    if (auto p = o.find("position"); p != o.end() && p->is_array() && p->size() == 3)
      at += rl::Vec3(At(*p, 0), At(*p, 1), At(*p, 2));
    static const std::pair<const char*, const char*> kZones[] = {
        {"cityParent", "CITY"}, {"airportParent", "AIRPORT"}, {"portParent", "PORT"}, {"OffroadParent", "OFF-ROAD"}};
    const std::string name = o.value("name", std::string());
    const char* zone = nullptr;
    for (auto& [object, label] : kZones)
      if (name == object) zone = label;
    rl::Vec2 groundLo{0}, groundHi{0};
    bool ground = false;
    auto geometryOf = [&](const nlohmann::json& obj, const rl::Vec3& pos, bool zoneGround) {
      if (auto cs = obj.find("components"); cs != obj.end() && cs->is_array())
        for (const auto& c : *cs)
          if (c.is_object() && c.value("type", std::string()) == "StaticGeometry") {
            Geometry(c, pos, zoneGround ? &groundLo : nullptr, zoneGround ? &groundHi : nullptr);
            if (zoneGround) ground = true;
          }
    };
    geometryOf(o, at, false);
    if (auto cs = o.find("children"); cs != o.end() && cs->is_array())
      for (const auto& child : *cs) {
        // A zone's direct "Ground" child is handled here so that its extent can be captured. The
        // `continue` keeps it from being collected a second time by Object. Once a ground is
        // found, further children of that name are walked normally.
        if (zone && child.is_object() && child.value("name", std::string()) == "Ground" && !ground) {
          rl::Vec3 pos = at;
          if (auto p = child.find("position"); p != child.end() && p->is_array() && p->size() == 3)
            pos += rl::Vec3(At(*p, 0), At(*p, 1), At(*p, 2));
          geometryOf(child, pos, true);
          continue;
        }
        Object(child, at, depth + 1);
      }
    // A ground from (0, 0) to (100, 60) puts the label at (50, 30).
    if (zone && ground) zones.push_back({zone, (groundLo + groundHi) * 0.5f});
  }
};

// ---- Painting --------------------------------------------------------------------------------

void Paint(const Piece& p, rl::Texture& t, const WorldPicture& pic) {
  const float scale = 1.0f / pic.metresPerPixel;
  const float c = std::cos(p.yaw), s = std::sin(p.yaw);
  // The piece's reach along the world axes.
  const rl::Vec2 reach = p.shape == Shape::Ellipse ? p.half
                                                   : rl::Vec2(std::fabs(c) * p.half.x + std::fabs(s) * p.half.y,
                                                              std::fabs(s) * p.half.x + std::fabs(c) * p.half.y);
  // The pixel range is clamped to the texture, so a piece wholly outside leaves an empty loop. At
  // 2 m a pixel with the picture starting at 0, a centre of 10 and a reach of 3 give columns 3 to
  // 7; the test on each pixel then rejects the excess.
  const int x0 = std::max(0, int(std::floor((p.centre.x - reach.x - pic.min.x) * scale)));
  const int x1 = std::min(t.width() - 1, int(std::ceil((p.centre.x + reach.x - pic.min.x) * scale)));
  const int y0 = std::max(0, int(std::floor((p.centre.y - reach.y - pic.min.y) * scale)));
  const int y1 = std::min(t.height() - 1, int(std::ceil((p.centre.y + reach.y - pic.min.y) * scale)));
  // Clamping comes before the conversion because a float outside a byte's range has no defined
  // result. Adding 0.5 rounds: 0.5 becomes 128.
  const uint8_t rgba[4] = {uint8_t(std::clamp(p.color.r, 0.f, 1.f) * 255 + 0.5f),
                           uint8_t(std::clamp(p.color.g, 0.f, 1.f) * 255 + 0.5f),
                           uint8_t(std::clamp(p.color.b, 0.f, 1.f) * 255 + 0.5f), 255};
  auto& px = t.mutablePixels();
  // Pieces thinner than a pixel still show as a line a pixel wide.
  const rl::Vec2 half = glm::max(p.half, rl::Vec2(pic.metresPerPixel * 0.5f));
  for (int y = y0; y <= y1; ++y) {
    // Each pixel is tested at its middle, hence the half-pixel offset, and measured from the
    // piece's centre.
    const float wz = pic.min.y + (float(y) + 0.5f) * pic.metresPerPixel - p.centre.y;
    for (int x = x0; x <= x1; ++x) {
      const float wx = pic.min.x + (float(x) + 0.5f) * pic.metresPerPixel - p.centre.x;
      bool inside;
      if (p.shape == Shape::Ellipse) {
        // The widened `half` is never zero here, which keeps these divisions valid for flat
        // crowns.
        const float u = wx / half.x, v = wz / half.y;
        inside = u * u + v * v <= 1;
      } else {
        // Into the piece's frame: a yaw turns +z towards +x.
        const float lx = c * wx - s * wz, lz = s * wx + c * wz;
        // At a yaw of 90 degrees a point 5 m towards +x has lx 0 and lz 5, so it is tested against
        // the piece's own z extent.
        inside = std::fabs(lx) <= half.x && std::fabs(lz) <= half.y;
      }
      if (!inside) continue;
      // Pixels are overwritten, not blended, so the last piece painted wins; Build's sort relies
      // on this.
      uint8_t* d = &px[(size_t(y) * t.width() + x) * 4];
      d[0] = rgba[0];
      d[1] = rgba[1];
      d[2] = rgba[2];
      d[3] = rgba[3];
    }
  }
}

}  // namespace

// Points outside the picture give fractions below 0 or above 1, as nothing is clamped. With x
// running from -100 to 300, x = 0 gives u = 0.25. An axis without extent gives the middle.
rl::Vec2 WorldPicture::ToUv(float x, float z) const {
  const rl::Vec2 s = size();
  return {s.x > 0 ? (x - min.x) / s.x : 0.5f, s.y > 0 ? (z - min.y) / s.y : 0.5f};
}

std::shared_ptr<WorldPicture> WorldPicture::Build(rl::Resources& resources, const std::vector<std::string>& paths,
                                                  float metresPerPixel) {
  const auto started = std::chrono::steady_clock::now();
  Collector collect;
  for (const std::string& path : paths)
    if (auto json = resources.LoadJson(path)) collect.Object(*json, rl::Vec3(0), 0);
  // Written as a negated comparison so that NaN is refused along with zero and negatives, before
  // anything divides by it.
  if (collect.pieces.empty() || !(metresPerPixel > 0)) return nullptr;

  auto pic = std::make_shared<WorldPicture>();
  pic->metresPerPixel = metresPerPixel;
  pic->min = collect.min;
  pic->max = collect.max;
  const rl::Vec2 extent = pic->size();
  // A world of a few kilometres at a couple of metres a pixel; bounds past that are a content
  // fault, and the picture is capped rather than made huge.
  const int width = std::clamp(int(std::ceil(extent.x / metresPerPixel)), 1, 4096);
  const int height = std::clamp(int(std::ceil(extent.y / metresPerPixel)), 1, 4096);
  // The far edge moves to a whole number of pixels so that ToUv agrees with the painted rows and
  // columns: 101 m at 2 m a pixel takes 51 pixels and covers 102 m. Where the cap applies, the
  // picture is cropped at the far side, not rescaled.
  pic->max = pic->min + rl::Vec2(float(width), float(height)) * metresPerPixel;
  // This fill colour stays visible wherever no piece is painted.
  pic->texture = std::make_shared<rl::Texture>(width, height, rl::Color{0.16f, 0.22f, 0.14f, 1});
  pic->texture->SetName(kSpriteName);
  pic->texture->wrapMode = rl::WrapMode::Clamp;
  pic->texture->mipmaps = false;
  // The sort must be stable: pieces with equal tops keep their collected order, so a marking
  // listed after the road at the same height stays visible.
  std::stable_sort(collect.pieces.begin(), collect.pieces.end(),
                   [](const Piece& a, const Piece& b) { return a.top < b.top; });
  for (const Piece& p : collect.pieces) Paint(p, *pic->texture, *pic);
  pic->texture->Apply();
  pic->pieces = collect.pieces.size();
  pic->zones = std::move(collect.zones);
  pic->buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return pic;
}

// ---- The Freeroam picture --------------------------------------------------------------------

std::shared_ptr<WorldPicture> WorldPicture::Freeroam(rl::Resources& resources) {
  static std::shared_ptr<WorldPicture> kept;
  static std::filesystem::path keptRoot;
  // The kept picture is reused until the resource root changes. A failed build leaves `kept` null,
  // so the next call tries again.
  if (!kept || keptRoot != resources.root()) {
    kept = Build(resources, {"Maps/Freeroam", "Misc/OffroadParent"});
    keptRoot = resources.root();
    if (kept)
      rl::LogInfo("map picture: " + std::to_string(kept->texture->width()) + "x" +
                  std::to_string(kept->texture->height()) + " px from " + std::to_string(kept->pieces) + " pieces in " +
                  std::to_string(int(kept->buildMs)) + " ms");
  }
  // Runs on cached calls too, since `resources` may be a different object from the one the picture
  // was built with.
  if (kept) resources.Put<rl::Texture>(kSpriteName, kept->texture);
  return kept;
}

}  // namespace redline
