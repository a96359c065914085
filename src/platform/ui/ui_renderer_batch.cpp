// ui_renderer_batch.cpp — building the UI's quads: transforms, sprites (nine-slice, fills),
// label glyphs, batches by image.
#include "platform/ui/ui_renderer_batch.h"
#include "platform/ui/ui_renderer_shaders.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_atlas.h"

namespace rl {

// Turns widgets into quads in one shared vertex and index list, split into batches that keep the
// drawing order. Build runs BuildOnce, which works out an item's window transform and passes it to
// AddSprite or AddLabel; both end in AddQuad, which extends the last batch or opens a new one.
// Image answers and label layouts outlive a build, but glyph places in the atlas are looked up
// afresh, so a build during which the atlas generation changes is run again from an empty list.
void UiDrawList::Clear() {
  vertices.clear();
  indices.clear();
  batches.clear();
  quads = 0;
  glyphs = 0;
}

// Reference pixels to window pixels: the rotations of the object and its ancestors about their
// pivots, then the layout's scale.
struct UiDrawListBuilder::Affine {
  glm::mat2 m{1.f};
  Vec2 t{0, 0};
  // Set only by a turn above kNoRotation; while false, AddLabel snaps glyphs to whole pixels.
  bool rotated = false;
  Vec2 operator()(const Vec2& p) const { return m * p + t; }
};

// The fields above the layout are the inputs it was made from, and LayoutFor compares them to
// decide on reuse. Colour is not among them, so a fading label keeps its layout.
struct UiDrawListBuilder::CachedText {
  std::string text;
  float fontSize = 0;
  Vec2 box{0, 0};
  TextAlignment alignment = TextAlignment::Center;
  TextOverflow overflow = TextOverflow::Shrink;
  FontStyle font = FontStyle::Regular;
  TextLayout layout;
  // The buildCount_ of the last build that drew the label; Build drops entries with an older
  // number.
  uint64_t used = 0;
};

namespace {

// Smaller turns count as none: across 1280 pixels this angle shifts a point by about 0.013 pixel.
constexpr float kNoRotation = 1e-5f;  // radians

// The object's own turn about z, radians (counter-clockwise on screen when positive).
float TurnOf(const GameObject& o) {
  const Vec3 x = o.transform().localRotation() * Vec3(1, 0, 0);
  return std::atan2(x.y, x.x);
}

struct Corners {
  Vec2 p[4];  // top-left, top-right, bottom-right, bottom-left (window pixels)
  Vec2 uv[4];
  Vec2 local[4];
};

// Corners must come in the order Corners gives, since the two triangles share the diagonal from
// corner 0 to corner 2. Position, uv and local vary per corner; the other values are repeated on
// all four.
void AddQuad(UiDrawList& out, const Corners& c, const Color& color, UiQuadKind kind, float radialFill, float radialSign,
             float softness, const std::shared_ptr<Texture>& image) {
  const int variant = UiVariant(int(kind), radialFill < 1);
  // Only the last batch is considered, so quads are never reordered and back-to-front blending
  // holds. A missing image on either side does not split a batch; two different images do.
  if (out.batches.empty() || out.batches.back().variant != variant ||
      (image && out.batches.back().image && out.batches.back().image != image)) {
    UiBatch b;
    b.image = image;
    b.variant = variant;
    b.firstIndex = uint32_t(out.indices.size());
    out.batches.push_back(std::move(b));
  } else if (image && !out.batches.back().image) {
    out.batches.back().image = image;  // the quads before it sample no image
  }
  // Indices count from the start of the whole vertex list, not of the batch: the third quad has
  // base 8 and adds 8, 9, 10, 8, 10, 11.
  const uint32_t base = uint32_t(out.vertices.size());
  for (int i = 0; i < 4; ++i) {
    UiVertex v;
    v.position = c.p[i];
    v.uv = c.uv[i];
    v.color = color;
    v.local = c.local[i];
    v.kind = float(int(kind));
    v.radialFill = radialFill;
    v.radialSign = radialSign;
    v.softness = softness;
    out.vertices.push_back(v);
  }
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + i);
  out.batches.back().indexCount += 6;
  ++out.quads;
}

}  // namespace

UiDrawListBuilder::UiDrawListBuilder(TextAtlas& text, const SpriteAtlas& shapes) : text_(text), shapes_(shapes) {}
UiDrawListBuilder::~UiDrawListBuilder() = default;

void UiDrawListBuilder::SetImageLookup(UiImageLookup lookup) {
  lookup_ = std::move(lookup);
  ForgetImages();
}

// Clearing warned_ as well lets a name that still finds no image be logged again.
void UiDrawListBuilder::ForgetImages() {
  images_.clear();
  warned_.clear();
}

std::shared_ptr<Texture> UiDrawListBuilder::ImageFor(const std::string& name) {
  if (auto it = images_.find(name); it != images_.end()) return it->second;
  std::shared_ptr<Texture> image = lookup_ ? lookup_(name) : nullptr;
  // A null answer is stored too, so a name without an image does not reach the lookup again until
  // ForgetImages().
  images_.emplace(name, image);
  return image;
}

void UiDrawListBuilder::Build(const std::vector<UiDrawItem>& items, const UiLayout& layout, UiDrawList& out) {
  // Raised once per Build, not per pass, so layouts stamped in a first pass still count as current
  // after a second one.
  ++buildCount_;
  const uint64_t generation = text_.generation();
  out.Clear();
  BuildOnce(items, layout, out);
  if (text_.generation() != generation) {
    // The glyph atlas filled up and was cleared while this frame was built: the glyphs placed
    // before that point are stale. Once more, now only this frame's glyphs are baked.
    out.Clear();
    BuildOnce(items, layout, out);
  }
  // Labels not laid out in this build lose their entry, which keeps the cache from growing with
  // labels that are gone. The keys are only compared here, never dereferenced, so a destroyed
  // label does no harm.
  for (auto it = textCache_.begin(); it != textCache_.end();)
    it = it->second->used == buildCount_ ? std::next(it) : textCache_.erase(it);
}

void UiDrawListBuilder::BuildOnce(const std::vector<UiDrawItem>& items, const UiLayout& layout, UiDrawList& out) {
  const float scale = layout.scale();
  for (const UiDrawItem& item : items) {
    // The checks here let AddSprite and AddLabel use the widget and its object without testing for
    // null.
    if (!item.widget || item.alpha <= 0) continue;
    const GameObject* object = item.widget->gameObject();
    if (!object) continue;

    Affine toWindow;
    // Rotations apply from the root down: a parent's turn carries its children's pivots along.
    chain_.clear();
    bool anyTurn = false;
    for (const GameObject* o = object; o; o = o->parent()) {
      chain_.push_back(o);
      anyTurn = anyTurn || std::abs(TurnOf(*o)) > kNoRotation;
    }
    if (anyTurn) {
      for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) {
        const float turn = TurnOf(**it);
        if (std::abs(turn) <= kNoRotation) continue;
        const Widget* w = (*it)->GetComponent<Widget>();
        const UiRect r = layout.ReferenceRect(**it);
        const Vec2 pivot = r.min + (w ? w->pivot() : Vec2(0.5f)) * r.size;
        const float c = std::cos(turn), s = std::sin(turn);
        // With y running down, a positive angle still turns counter-clockwise on screen: at 90
        // degrees, a pivot of (100, 50) sends (110, 50) to (100, 40).
        const glm::mat2 turnMatrix(Vec2(c, -s), Vec2(s, c));  // columns: y runs down the screen
        // Appends a turn that leaves the pivot in place, inside the turns of the ancestors
        // gathered so far. The offset must be updated before the matrix, because it needs the
        // ancestors' matrix without this turn.
        toWindow.t = toWindow.m * (pivot - turnMatrix * pivot) + toWindow.t;
        toWindow.m = toWindow.m * turnMatrix;
        toWindow.rotated = true;
      }
    }
    // The scale comes last and applies to both parts, as pivots and offsets are in reference
    // pixels until here. Being uniform, it can be divided out again, which AddLabel relies on.
    toWindow.m *= scale;
    toWindow.t *= scale;

    if (dynamic_cast<const Sprite*>(item.widget)) AddSprite(item, toWindow, out);
    else if (dynamic_cast<const Label*>(item.widget)) AddLabel(item, toWindow, layout, out);
  }
}

void UiDrawListBuilder::AddSprite(const UiDrawItem& item, const Affine& toWindow, UiDrawList& out) {
  const Sprite& sprite = static_cast<const Sprite&>(*item.widget);
  const float fill = sprite.fillAmount();
  const UiRect r = item.rect;
  Color color = sprite.color();
  color.a *= item.alpha;
  // Beyond saving work, this keeps the divisions by r.size below away from zero.
  if (fill <= 0 || r.size.x <= 0 || r.size.y <= 0 || color.a <= 0) return;

  // What the sprite is drawn from.
  UiQuadKind kind = UiQuadKind::Plain;
  const SpriteShape* shape = nullptr;
  std::shared_ptr<Texture> image;
  const std::string& name = sprite.spriteName();
  // A built-in shape wins over an image of the same name, and the lookup is not asked for it. When
  // neither is found, kind stays Plain.
  if (!SpriteAtlas::IsPlain(name)) {
    if ((shape = shapes_.Find(name))) {
      kind = UiQuadKind::Shape;
    } else if ((image = ImageFor(name))) {
      kind = UiQuadKind::Image;
    } else if (warned_.insert(name).second) {
      LogWarning("sprite \"" + name + "\" on \"" + sprite.gameObject()->name() +
                 "\" is neither a built-in shape nor an image; drawn as a plain rectangle");
    }
  }

  // The pieces: rectangles in reference pixels with the matching texture rectangles.
  struct Piece {
    Vec2 p0, p1, uv0, uv1;
  };
  Piece pieces[9];
  int count = 0;
  Vec2 margin(0);
  if (shape && shape->nineSlice) {
    // Corners shrink so that two fit along the shorter side. A 20 x 100 sprite gets corners of 10,
    // its middle column has no width, and six of the nine pieces remain.
    const float corner = std::min(kRoundedCornerRadius, 0.5f * std::min(r.size.x, r.size.y));
    const float k = corner / shape->cornerTexels;  // reference pixels per texel
    // The margin uses the corner's own scale, so the outer pieces show the cell's margin and
    // corner texels at one even size. The crop limits below need it too.
    margin = Vec2(SpriteAtlas::kMargin * k);
    const float border = SpriteAtlas::kMargin + shape->cornerTexels;
    const float xs[4] = {r.min.x - margin.x, r.min.x + corner, r.max().x - corner, r.max().x + margin.x};
    const float ys[4] = {r.min.y - margin.y, r.min.y + corner, r.max().y - corner, r.max().y + margin.y};
    const float us[4] = {float(shape->x), shape->x + border, shape->x + SpriteAtlas::kCell - border,
                         float(shape->x + SpriteAtlas::kCell)};
    const float vs[4] = {float(shape->y), shape->y + border, shape->y + SpriteAtlas::kCell - border,
                         float(shape->y + SpriteAtlas::kCell)};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
          pieces[count++] = {{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}};
  } else if (shape) {
    // Sized so that the cell without its margins covers the rectangle exactly, while the whole
    // cell covers the enlarged quad.
    margin = r.size * (float(SpriteAtlas::kMargin) / (SpriteAtlas::kCell - 2 * SpriteAtlas::kMargin));
    pieces[count++] = {r.min - margin, r.max() + margin, Vec2(shape->x, shape->y),
                       Vec2(shape->x + SpriteAtlas::kCell, shape->y + SpriteAtlas::kCell)};
  } else if (image) {
    pieces[count++] = {r.min, r.max(), {0, 1}, {1, 0}};  // image rows run bottom to top
  } else {
    pieces[count++] = {r.min, r.max(), {0, 0}, {0, 0}};
  }

  // Horizontal and vertical fills crop; the soft margin stays on the sides not cut.
  Vec2 cropMin = r.min - margin, cropMax = r.max() + margin;
  float radial = 1;
  if (fill < 1) {
    const bool invert = sprite.fillInvert();
    switch (sprite.fillDirection()) {
      case FillDirection::Horizontal:
        // For a rectangle from x 100 to 300 filled to 0.25, the plain fill keeps 100 to 150 and
        // the inverted one 250 to 300.
        if (invert) cropMin.x = r.max().x - fill * r.size.x;
        else cropMax.x = r.min.x + fill * r.size.x;
        break;
      case FillDirection::Vertical:
        // As y runs down, the plain fill keeps the bottom part and grows upwards; the inverted one
        // starts at the top.
        if (invert) cropMax.y = r.min.y + fill * r.size.y;
        else cropMin.y = r.max().y - fill * r.size.y;
        break;
      // The quads keep their full size; a share below 1 also makes AddQuad choose the radial
      // variant.
      case FillDirection::Radial360: radial = fill; break;
    }
  }
  const float radialSign = sprite.fillInvert() ? -1.f : 1.f;
  const float softness = shape && shape->nineSlice ? kRoundedSoftness : kShapeSoftness;

  for (int i = 0; i < count; ++i) {
    const Piece& piece = pieces[i];
    const Vec2 p0 = glm::max(piece.p0, cropMin), p1 = glm::min(piece.p1, cropMax);
    if (p1.x <= p0.x || p1.y <= p0.y) continue;
    const Vec2 span = piece.p1 - piece.p0;
    // Texture coordinates follow the cropped position within the whole piece, so a fill cuts the
    // picture instead of squeezing it: an image from x 100 to 300 cut at 150 ends at u = 0.25.
    const auto uvAt = [&](const Vec2& p) { return piece.uv0 + (piece.uv1 - piece.uv0) * ((p - piece.p0) / span); };
    const Vec2 at[4] = {p0, {p1.x, p0.y}, p1, {p0.x, p1.y}};
    Corners c;
    for (int k = 0; k < 4; ++k) {
      c.p[k] = toWindow(at[k]);
      c.uv[k] = uvAt(at[k]);
      // Measured against the full rectangle, not the piece or the crop, so nine-slice pieces share
      // one radial sweep. In the soft margin the values fall slightly outside 0..1.
      c.local[k] = (at[k] - r.min) / r.size;
    }
    AddQuad(out, c, color, kind, radial, radialSign, softness, image);
  }
}

// The returned reference points into the cached entry and holds until that entry is laid out again
// or Build drops it, which happens only after all items are drawn.
const TextLayout& UiDrawListBuilder::LayoutFor(const Label& label, const Vec2& box, FontStyle font) {
  auto& slot = textCache_[&label];
  CachedText* c = slot.get();
  // Contents are compared as well as the address, so a new label at a freed label's address does
  // not inherit a wrong layout. The small tolerance on the box absorbs rounding from dividing by
  // the object's scale.
  const bool same = c && c->text == label.text() && c->fontSize == label.fontSize() &&
                    std::abs(c->box.x - box.x) < 1e-3f && std::abs(c->box.y - box.y) < 1e-3f &&
                    c->alignment == label.alignment() && c->overflow == label.overflow() && c->font == font;
  if (!same) {
    if (!c) slot = std::make_unique<CachedText>(), c = slot.get();
    c->text = label.text();
    c->fontSize = label.fontSize();
    c->box = box;
    c->alignment = label.alignment();
    c->overflow = label.overflow();
    c->font = font;
    TextStyle style;
    style.fontSize = label.fontSize();
    style.font = font;
    style.alignment = label.alignment();
    style.overflow = label.overflow();
    c->layout = LayOutText(text_, label.text(), box, style);
  }
  c->used = buildCount_;
  return c->layout;
}

void UiDrawListBuilder::AddLabel(const UiDrawItem& item, const Affine& toWindow, const UiLayout& layout,
                                 UiDrawList& out) {
  const Label& label = static_cast<const Label&>(*item.widget);
  Color color = label.color();
  color.a *= item.alpha;
  if (label.text().empty() || color.a <= 0) return;
  const Vec2 k = layout.ScaleOf(*label.gameObject());  // the object's scale: text grows with it
  if (k.x <= 0 || k.y <= 0) return;
  const UiRect r = item.rect;
  const FontStyle font = chooseFont_ ? chooseFont_(label) : FontStyle::Regular;
  // Text is laid out in the label's unscaled units and multiplied by k afterwards: a 200 x 50
  // rectangle at scale 2 is laid out in a 100 x 25 box, so changing the scale alone need not move
  // the line breaks.
  const TextLayout& text = LayoutFor(label, r.size / k, font);

  // A resized box keeps the label's pivot where the layout put it.
  const Vec2 pivotPoint = r.min + label.pivot() * r.size;
  // With pivot 0.5, a rectangle from 100 to 200 and a box grown to 140 at scale 1, the origin
  // moves to 80 and the centre stays at 150.
  const Vec2 origin = pivotPoint - label.pivot() * text.boxSize * k;
  const float pixels = text.fontSize * k.y * layout.scale();
  if (pixels < 0.5f) return;
  const int bakeSize = TextAtlas::BakeSizeFor(pixels);
  // Baked glyph measures are in pixels of the bake size; this brings them to the drawn size. A
  // bake of 40 drawn at 30 would give 0.75.
  const float ratio = pixels / float(bakeSize);
  // Glyph offsets are already in window pixels through ratio, so applying the layout's scale again
  // would enlarge them twice.
  const glm::mat2 turn = toWindow.m / layout.scale();  // rotation only

  for (const LaidGlyph& g : text.glyphs) {
    // This call may bake a glyph and change the atlas generation, which Build checks afterwards. A
    // glyph without a result is skipped and leaves no shift, as pens are already placed.
    const BakedGlyph* b = text_.Glyph(g.codePoint, bakeSize, font);
    if (!b) continue;
    // The pen takes the full transform, while the bitmap's corners around it are only turned.
    Vec2 pen = toWindow(origin + g.pen * k);
    if (!toWindow.rotated) pen = glm::round(pen);  // whole pixels keep the bitmaps sharp
    const Vec2 o0 = Vec2(b->left, b->top) * ratio;
    const Vec2 o1 = o0 + Vec2(b->width, b->height) * ratio;
    const Vec2 offsets[4] = {o0, {o1.x, o0.y}, o1, {o0.x, o1.y}};
    const Vec2 t0(b->x, b->y), t1(b->x + b->width, b->y + b->height);
    const Vec2 uvs[4] = {t0, {t1.x, t0.y}, t1, {t0.x, t1.y}};
    Corners c;
    for (int i = 0; i < 4; ++i) {
      c.p[i] = pen + turn * offsets[i];
      c.uv[i] = uvs[i];
      c.local[i] = Vec2(0);
    }
    AddQuad(out, c, color, UiQuadKind::Glyph, 1, 1, 1, nullptr);
    ++out.glyphs;
  }
}

}  // namespace rl
