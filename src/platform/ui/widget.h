// widget.h — the base of everything drawn in the UI: colour, opacity, depth, size and anchoring.
//
// Layout (see ui_layout.h for the full rules): a widget sits in its parent's rectangle (the
// nearest ancestor's frame; the screen for a root). Its anchor picks one of nine points of that
// rectangle; the object's local position (x, y) is the offset from that point in reference
// pixels (x right, y down); the pivot (0..1 of its own size, 0.5, 0.5 its centre) is the point
// of the widget placed there. A stretching widget fills its parent's rectangle instead
// (shifted by the offset) and ignores its own size and anchor. The object's local scale
// scales the widget and everything under it. Rotation is drawn around the pivot but not
// taken into account by rectangles or hit tests.
//
// Opacity: DrawnAlpha() is the widget's own alpha times the alpha of every Panel above it.
// The colour's own alpha multiplies the drawn colour as well (DrawnColor()).
#pragma once
#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/anchor.h"

namespace rl {

class Widget : public Component {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }

  // Own opacity, 0..1 (clamped).
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);

  // Order among siblings: higher draws above lower (and is hit first).
  int depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }

  // Width and height in reference pixels (before scale).
  const Vec2& size() const { return size_; }
  void SetSize(const Vec2& size) { size_ = size; }

  Anchor anchor() const { return anchor_; }
  void SetAnchor(Anchor anchor) { anchor_ = anchor; }
  // Anchor and offset (reference pixels, x right, y down) together.
  void SetAnchor(Anchor anchor, const Vec2& offset);
  // Offset from the anchor point in reference pixels: the object's local position x, y.
  Vec2 offset() const;
  void SetOffset(const Vec2& offset);

  // The point of the widget placed at the anchor, as fractions of its size (0, 0 top-left).
  const Vec2& pivot() const { return pivot_; }
  void SetPivot(const Vec2& pivot) { pivot_ = pivot; }

  // True: fills the parent's rectangle (size and anchor unused).
  bool stretch() const { return stretch_; }
  void SetStretch(bool stretch) { stretch_ = stretch; }

  // Own alpha times every ancestor Panel's alpha, 0..1.
  float DrawnAlpha() const;
  // The colour as drawn: its alpha multiplied by DrawnAlpha().
  Color DrawnColor() const;
  // Enabled, active in the hierarchy and with a drawn alpha above 0.
  bool IsVisible() const;

  // Fields: "color" [r,g,b,a], "alpha", "depth", "size" [w,h], "anchor" ("TopLeft" ...),
  // "offset" [x,y] (sets the local position), "pivot" [x,y], "stretch", "enabled".
  void Load(const nlohmann::json& data, TemplateContext& context) override;

 private:
  Color color_ = Color::White();
  float alpha_ = 1;
  int depth_ = 0;
  Vec2 size_{100, 100};
  Anchor anchor_ = Anchor::Center;
  Vec2 pivot_{0.5f, 0.5f};
  bool stretch_ = false;
};

}  // namespace rl
