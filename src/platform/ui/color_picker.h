// color_picker.h — a colour picker of the UI toolkit: a hue strip and a saturation-brightness
// square, each with a thumb, held by one ColorPicker on their common parent.
//
//   HueStrip        a horizontal rainbow (hue 0 at the left, 1 at the right); dragging it
//                   reports the hue under the pointer.
//   SaturationBrightnessSquare
//                   the current hue from white (left) to full saturation (right), darkening to
//                   black towards the bottom, drawn from one small image of its own that is
//                   painted again when the hue changes; dragging it reports (saturation,
//                   brightness) under the pointer, saturation to the right and brightness up.
//   ColorPicker     SetColor places both thumbs for an HSB colour (and tints the square with its
//                   hue) without reporting; drags call onHue / onSaturationBrightness with values
//                   clamped to 0..1 and keep `color` in step. `pressing` is true while either
//                   part is held.
//
// ColorPicker::Create builds the whole widget (sprites, thumbs, the rainbow image made once per
// Resources and kept as "UiGenerated/ColorPickerHue", and the square's own image).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/ui/anchor.h"
#include "platform/ui/drag_control.h"
#include "platform/ui/hsb_color.h"

namespace rl {

class Scene;
class Resources;
class Sprite;
class Texture;
class ColorPicker;

class HueStrip : public DragControl {
 public:
  ColorPicker* picker = nullptr;
  Ref<GameObject> thumb;
  // Puts the thumb at a hue (0..1) without reporting.
  void SetDragPoint(float hue);
  Vec2 dragPoint() const override;
  bool twoDimensional() const override { return false; }

 protected:
  void DragAt(const Vec2& fractionInRect) override;
  void DragEnd() override;
};

class SaturationBrightnessSquare : public DragControl {
 public:
  ColorPicker* picker = nullptr;
  Ref<GameObject> thumb;
  void SetDragPoint(float saturation, float brightness);
  Vec2 dragPoint() const override;
  // Paints the square's image for a hue (nothing when the hue is the one shown).
  void SetHue(float hue);
  float hue() const { return hue_; }
  // The square's image: kSize texels a side, rows bottom (black) to top.
  static constexpr int kSize = 48;
  std::shared_ptr<Texture> image;

 protected:
  void DragAt(const Vec2& fractionInRect) override;
  void DragEnd() override;

 private:
  float hue_ = -1;
};

class ColorPicker : public Component {
 public:
  // The picker's colour as the thumbs show it.
  const HsbColor& color() const { return color_; }
  // Places the thumbs for `c` (the "SetColor" message); reports nothing.
  void SetColor(const HsbColor& c);
  bool pressing() const;

  std::function<void(float hue)> onHue;
  std::function<void(float saturation, float brightness)> onSaturationBrightness;
  // Called when a drag of either part ends.
  std::function<void()> onRelease;

  HueStrip* hueStrip() const { return hue_.get(); }
  SaturationBrightnessSquare* square() const { return square_.get(); }

  // Builds a picker under `parent`: the square of `squareSize` (reference pixels) with the hue
  // strip `stripHeight` tall and `gap` below it, the whole anchored at `anchor` + `offset`.
  static ColorPicker* Create(Scene& scene, Resources& resources, GameObject* parent, const std::string& name,
                             Anchor anchor, const Vec2& offset, const Vec2& squareSize, float stripHeight = 34,
                             float gap = 16);

  // The rainbow left to right (made on first use and kept in the Resources cache).
  static constexpr const char* kHueImage = "UiGenerated/ColorPickerHue";
  static void EnsureImages(Resources& resources);

 private:
  friend class HueStrip;
  friend class SaturationBrightnessSquare;
  void HueDragged(float hue);
  void SquareDragged(float saturation, float brightness);
  void Released();

  HsbColor color_;
  Ref<HueStrip> hue_;
  Ref<SaturationBrightnessSquare> square_;
  std::shared_ptr<Texture> hueImage_;
};

}  // namespace rl
