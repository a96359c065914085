// sprite_atlas.cpp — the shapes' distance functions and the drawing of their cells.
//
// Sections: distance primitives; the shapes (design box -1..1, y down, negative inside);
// the table of shapes; drawing and reading the atlas.
#include "platform/ui/sprite_atlas.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace rl {
namespace {

// ---------------------------------------------------------------------------------------------
// Distance primitives (exact where the shape allows; unions of them are exact outside).

constexpr float kPi = 3.14159265358979f;

float Circle(Vec2 p, float r) { return glm::length(p) - r; }

float Box(Vec2 p, Vec2 half) {
  const Vec2 q = glm::abs(p) - half;
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.f);
}

float RoundBox(Vec2 p, Vec2 half, float r) { return Box(p, half - Vec2(r)) - r; }

// A capsule: the segment a-b thickened by r.
float Capsule(Vec2 p, Vec2 a, Vec2 b, float r) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
  return glm::length(pa - ba * h) - r;
}

// Any simple polygon, either winding.
float Polygon(Vec2 p, std::initializer_list<Vec2> points) {
  const Vec2* v = points.begin();
  const size_t n = points.size();
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Union(float a, float b) { return std::min(a, b); }
float Subtract(float a, float cut) { return std::max(a, -cut); }
float Annulus(float d, float halfThickness) { return std::abs(d) - halfThickness; }

// ---------------------------------------------------------------------------------------------
// The shapes.

float Rounded(Vec2 p) { return RoundBox(p, Vec2(1), 0.5f); }
float Disc(Vec2 p) { return Circle(p, 1); }
float Ring(Vec2 p) { return Annulus(Circle(p, 0.8f), 0.2f); }

float ArrowUp(Vec2 p) {
  const float r = 0.06f;  // softened corners
  return Polygon(p, {{0, -0.9f},
                     {0.84f, -0.06f},
                     {0.32f, -0.06f},
                     {0.32f, 0.9f},
                     {-0.32f, 0.9f},
                     {-0.32f, -0.06f},
                     {-0.84f, -0.06f}}) -
         r;
}
float ArrowDown(Vec2 p) { return ArrowUp({p.x, -p.y}); }
float ArrowRight(Vec2 p) { return ArrowUp({p.y, -p.x}); }
float ArrowLeft(Vec2 p) { return ArrowUp({-p.y, p.x}); }

// A banknote: a wide rounded note with a ring cut round its centre dot and a dot cut each side.
float Cash(Vec2 p) {
  float d = RoundBox(p, {1, 0.62f}, 0.14f);
  d = Subtract(d, Annulus(Circle(p, 0.25f), 0.08f));
  d = Subtract(d, Circle(p - Vec2(0.68f, 0), 0.1f));
  d = Subtract(d, Circle(p + Vec2(0.68f, 0), 0.1f));
  return d;
}

// A cut gem: crown and pavilion, with the girdle line between them.
float Diamond(Vec2 p) {
  const float gem = Polygon(p, {{-0.5f, -0.72f}, {0.5f, -0.72f}, {0.98f, -0.2f}, {0, 0.9f}, {-0.98f, -0.2f}});
  return Subtract(gem, Capsule(p, {-1.2f, -0.2f}, {1.2f, -0.2f}, 0.045f));
}

// Eight teeth round a wheel with a hole.
float Gear(Vec2 p) {
  const float sector = 2 * kPi / 8;
  float a = std::atan2(p.y, p.x);
  a = std::fmod(a + sector / 2 + 4 * kPi, sector) - sector / 2;
  const Vec2 q = glm::length(p) * Vec2(std::cos(a), std::sin(a));
  const float tooth = RoundBox(q - Vec2(0.8f, 0), {0.2f, 0.17f}, 0.05f);
  return Subtract(Union(Circle(p, 0.7f), tooth), Circle(p, 0.3f));
}

// The accelerator: a tall pedal with grooves across it.
float PedalGas(Vec2 p) {
  float d = RoundBox(p, {0.56f, 1}, 0.18f);
  for (float y : {-0.6f, -0.3f, 0.f, 0.3f, 0.6f}) d = Subtract(d, RoundBox(p - Vec2(0, y), {0.36f, 0.06f}, 0.05f));
  return d;
}

// The brake: a wide pedal with grooves across it.
float PedalBrake(Vec2 p) {
  float d = RoundBox(p, {1, 0.62f}, 0.2f);
  for (float y : {-0.28f, 0.f, 0.28f}) d = Subtract(d, RoundBox(p - Vec2(0, y), {0.74f, 0.06f}, 0.05f));
  return d;
}

// A rim, a hub and three spokes.
float SteeringWheel(Vec2 p) {
  float d = Annulus(Circle(p, 0.86f), 0.13f);
  d = Union(d, Circle(p, 0.24f));
  d = Union(d, Capsule(p, {-0.8f, 0.05f}, {0.8f, 0.05f}, 0.11f));
  d = Union(d, Capsule(p, {0, 0}, {0, 0.8f}, 0.11f));
  return d;
}

// A nitrous bottle with a lightning bolt cut out of it.
float Nitro(Vec2 p) {
  float d = RoundBox(p - Vec2(0, 0.22f), {0.44f, 0.76f}, 0.26f);
  d = Union(d, Box(p - Vec2(0, -0.62f), {0.16f, 0.12f}));
  d = Union(d, RoundBox(p - Vec2(0, -0.86f), {0.36f, 0.1f}, 0.04f));
  const float bolt = Polygon(p, {{0.02f, -0.32f},
                                 {-0.24f, 0.3f},
                                 {-0.03f, 0.3f},
                                 {-0.12f, 0.8f},
                                 {0.25f, 0.12f},
                                 {0.04f, 0.12f},
                                 {0.2f, -0.32f}});
  return Subtract(d, bolt);
}

float Cross(Vec2 p) {
  return Union(Capsule(p, {-0.72f, -0.72f}, {0.72f, 0.72f}, 0.17f),
               Capsule(p, {-0.72f, 0.72f}, {0.72f, -0.72f}, 0.17f));
}

float Check(Vec2 p) {
  return Union(Capsule(p, {-0.74f, 0.02f}, {-0.26f, 0.5f}, 0.16f), Capsule(p, {-0.26f, 0.5f}, {0.78f, -0.56f}, 0.16f));
}

float Pause(Vec2 p) {
  return Union(RoundBox(p - Vec2(0.4f, 0), {0.22f, 0.84f}, 0.07f), RoundBox(p + Vec2(0.4f, 0), {0.22f, 0.84f}, 0.07f));
}

float Play(Vec2 p) { return Polygon(p, {{-0.58f, -0.82f}, {0.86f, 0}, {-0.58f, 0.82f}}) - 0.08f; }

float Star(Vec2 p) {
  Vec2 v[10];
  for (int i = 0; i < 10; ++i) {
    const float a = -kPi / 2 + float(i) * kPi / 5;
    const float r = i % 2 == 0 ? 1.f : 0.44f;
    v[i] = Vec2(std::cos(a), std::sin(a)) * r + Vec2(0, 0.06f);  // a star sits a little low
  }
  return Polygon(p, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]}) - 0.03f;
}

// A padlock: an arched shackle over a body with a keyhole.
float Lock(Vec2 p) {
  float body = RoundBox(p - Vec2(0, 0.34f), {0.78f, 0.6f}, 0.14f);
  const Vec2 c(0, -0.3f);
  float arch = Annulus(Circle(p - c, 0.46f), 0.12f);
  arch = std::max(arch, p.y - c.y);  // the upper half only
  arch = Union(arch, Capsule(p, {-0.46f, c.y}, {-0.46f, 0}, 0.12f));
  arch = Union(arch, Capsule(p, {0.46f, c.y}, {0.46f, 0}, 0.12f));
  float d = Union(body, arch);
  d = Subtract(d, Circle(p - Vec2(0, 0.26f), 0.14f));
  d = Subtract(d, Box(p - Vec2(0, 0.46f), {0.055f, 0.18f}));
  return d;
}

// The parking brake's sign from the dashboard: a P in a ring, between two arcs "( )".
float Handbrake(Vec2 p) {
  float d = Annulus(Circle(p, 0.56f), 0.085f);
  // The arcs: the left and right parts of an outer ring, cut square where |x| < 0.52.
  d = Union(d, std::max(Annulus(Circle(p, 0.87f), 0.075f), 0.52f - std::abs(p.x)));
  // The P: a stem and a bowl on its upper half (y runs down).
  const float stem = -0.13f, top = -0.25f, waist = 0.02f, bottom = 0.27f, t = 0.065f;
  const Vec2 bowl(0.01f, (top + waist) / 2);
  const float bowlR = (waist - top) / 2;
  float letter = Capsule(p, {stem, top}, {stem, bottom}, t);
  letter = Union(letter, Capsule(p, {stem, top}, {bowl.x, top}, t));
  letter = Union(letter, Capsule(p, {stem, waist}, {bowl.x, waist}, t));
  letter = Union(letter, std::max(Annulus(Circle(p - bowl, bowlR), t), bowl.x - p.x));
  return Union(d, letter);
}

// ---------------------------------------------------------------------------------------------
// The table of shapes.

struct ShapeDef {
  const char* name;
  float (*distance)(Vec2);
  bool nineSlice;
};

constexpr float kRoundedCornerDesign = 0.5f;  // design units, matches Rounded()

constexpr ShapeDef kShapes[] = {
    {"rounded", Rounded, true},
    {"circle", Disc, false},
    {"ring", Ring, false},
    {"arrow_up", ArrowUp, false},
    {"arrow_down", ArrowDown, false},
    {"arrow_left", ArrowLeft, false},
    {"arrow_right", ArrowRight, false},
    {"cash", Cash, false},
    {"diamond", Diamond, false},
    {"gear", Gear, false},
    {"pedal_gas", PedalGas, false},
    {"pedal_brake", PedalBrake, false},
    {"steering_wheel", SteeringWheel, false},
    {"nitro", Nitro, false},
    {"cross", Cross, false},
    {"check", Check, false},
    {"pause", Pause, false},
    {"play", Play, false},
    {"star", Star, false},
    {"lock", Lock, false},
    {"handbrake", Handbrake, false},
};

const ShapeDef* FindDef(std::string_view name) {
  for (const ShapeDef& d : kShapes)
    if (name == d.name) return &d;
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Drawing and reading the atlas.

SpriteAtlas::SpriteAtlas() {
  const int count = int(std::size(kShapes));
  const int rows = (count + kColumns - 1) / kColumns;
  width_ = kColumns * kCell;
  height_ = rows * kCell;
  pixels_.assign(size_t(width_) * height_, 0);
  for (int i = 0; i < count; ++i) {
    const ShapeDef& def = kShapes[i];
    SpriteShape s;
    s.name = def.name;
    s.x = (i % kColumns) * kCell;
    s.y = (i / kColumns) * kCell;
    s.nineSlice = def.nineSlice;
    s.cornerTexels = def.nineSlice ? kRoundedCornerDesign * kDesignHalf : 0;
    for (int ty = 0; ty < kCell; ++ty)
      for (int tx = 0; tx < kCell; ++tx) {
        const Vec2 design((tx + 0.5f - kMargin) / kDesignHalf - 1, (ty + 0.5f - kMargin) / kDesignHalf - 1);
        const float texels = def.distance(design) * kDesignHalf;
        const float v = std::clamp(0.5f - texels / (2.f * kSpread), 0.f, 1.f);
        pixels_[size_t(s.y + ty) * width_ + s.x + tx] = uint8_t(std::lround(v * 255));
      }
    shapes_.push_back(std::move(s));
  }
}

const SpriteShape* SpriteAtlas::Find(std::string_view name) const {
  for (const SpriteShape& s : shapes_)
    if (s.name == name) return &s;
  return nullptr;
}

std::vector<std::string> SpriteAtlas::names() const {
  std::vector<std::string> out;
  for (const SpriteShape& s : shapes_) out.push_back(s.name);
  return out;
}

std::optional<float> SpriteAtlas::Distance(std::string_view name, const Vec2& designPoint) {
  const ShapeDef* d = FindDef(name);
  if (!d) return std::nullopt;
  return d->distance(designPoint);
}

float SpriteAtlas::Sample(const SpriteShape& shape, const Vec2& fraction) const {
  // Texel centres sit at half-texel positions, as the GPU reads them.
  const float fx = shape.x + kMargin + fraction.x * (kCell - 2 * kMargin) - 0.5f;
  const float fy = shape.y + kMargin + fraction.y * (kCell - 2 * kMargin) - 0.5f;
  const auto at = [&](int x, int y) {
    x = std::clamp(x, shape.x, shape.x + kCell - 1);
    y = std::clamp(y, shape.y, shape.y + kCell - 1);
    return pixels_[size_t(y) * width_ + x] / 255.f;
  };
  const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
  const float ax = fx - x0, ay = fy - y0;
  const float top = at(x0, y0) * (1 - ax) + at(x0 + 1, y0) * ax;
  const float bottom = at(x0, y0 + 1) * (1 - ax) + at(x0 + 1, y0 + 1) * ax;
  return top * (1 - ay) + bottom * ay;
}

}  // namespace rl
