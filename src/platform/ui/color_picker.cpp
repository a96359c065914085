/*
 * Moves the thumbs of a hue strip and a saturation-brightness square, repaints the square for the
 * hue and passes dragged values on to callbacks. A drag comes in at a part's DragAt, which clamps
 * the fractions, places its own thumb and hands the value to the picker; the picker updates
 * color_, has the square repainted if the hue changed, and calls the callback. SetColor goes the
 * other way, from a colour to the thumbs, and calls no callback. Create builds the objects and
 * links them to each other.
 */
#include "platform/ui/color_picker.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"

namespace rl {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// A thumb's centre at fractions of its parent's rectangle (0, 0 top-left).
void PlaceThumb(GameObject* thumb, float fx, float fy) {
  // The fractions scale the parent's size into a top-left offset: on a 200 x 100 parent, (0.25,
  // 0.5) gives (50, 50). That point is the thumb's centre only because Create gives the thumbs a
  // (0.5, 0.5) pivot. Without a parent, or a Widget on both objects, the thumb stays where it is.
  if (!thumb || !thumb->parent()) return;
  auto* box = thumb->parent()->GetComponent<Widget>();
  auto* w = thumb->GetComponent<Widget>();
  if (!box || !w) return;
  w->SetAnchor(Anchor::TopLeft, {fx * box->size().x, fy * box->size().y});
}
}  // namespace

void HueStrip::SetDragPoint(float hue) { PlaceThumb(thumb.get(), Clamp01(hue), 0.5f); }

Vec2 HueStrip::dragPoint() const { return {picker ? picker->color().h : 0.f, 0.5f}; }

Vec2 SaturationBrightnessSquare::dragPoint() const {
  // Drag fractions run down while brightness runs up, hence the flip: brightness 0.75 sits at y =
  // 0.25.
  return picker ? Vec2(picker->color().s, 1 - picker->color().b) : Vec2(0, 0);
}

void HueStrip::DragAt(const Vec2& f) {
  const float hue = Clamp01(f.x);
  SetDragPoint(hue);
  if (picker) picker->HueDragged(hue);
}

void HueStrip::DragEnd() {
  if (picker) picker->Released();
}

void SaturationBrightnessSquare::SetDragPoint(float saturation, float brightness) {
  PlaceThumb(thumb.get(), Clamp01(saturation), 1 - Clamp01(brightness));
}

void SaturationBrightnessSquare::SetHue(float hue) {
  // Without an image hue_ stays unchanged, so a later call with the same hue still paints once
  // there is one. The initial hue_ of -1 differs from every hue in 0..1, which makes the first
  // call paint.
  if (!image || hue == hue_) return;
  hue_ = hue;
  // Texel centres span the square edge to edge: column 0 is white-to-black, the last column
  // the pure hue to black.
  const float last = float(kSize - 1);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) image->SetPixel(x, y, HsbColor(hue, float(x) / last, float(y) / last).ToRgb());
  image->Apply();
}

void SaturationBrightnessSquare::DragAt(const Vec2& f) {
  const float s = Clamp01(f.x), b = 1 - Clamp01(f.y);
  SetDragPoint(s, b);
  if (picker) picker->SquareDragged(s, b);
}

void SaturationBrightnessSquare::DragEnd() {
  if (picker) picker->Released();
}

void ColorPicker::SetColor(const HsbColor& c) {
  // Kept as given; clamping happens only where the thumbs are placed and the pixels converted.
  color_ = c;
  if (HueStrip* h = hue_.get()) h->SetDragPoint(c.h);
  if (SaturationBrightnessSquare* sq = square_.get()) {
    sq->SetDragPoint(c.s, c.b);
    sq->SetHue(c.h);
  }
}

bool ColorPicker::pressing() const { return (hue_ && hue_->pressing()) || (square_ && square_->pressing()); }

void ColorPicker::HueDragged(float hue) {
  color_.h = hue;
  if (SaturationBrightnessSquare* sq = square_.get()) sq->SetHue(hue);
  if (onHue) onHue(hue);
}

// The square's image depends on the hue alone, so nothing is repainted here, and DragAt has
// already moved the thumb.
void ColorPicker::SquareDragged(float saturation, float brightness) {
  color_.s = saturation;
  color_.b = brightness;
  if (onSaturationBrightness) onSaturationBrightness(saturation, brightness);
}

void ColorPicker::Released() {
  if (onRelease) onRelease();
}

void ColorPicker::EnsureImages(Resources& resources) {
  if (resources.Load<Texture>(kHueImage)) return;
  auto t = std::make_shared<Texture>(256, 4);
  // Each column samples the hue at its centre, from 0.5 / 256 to 255.5 / 256, so hue 1, which
  // would be red again, is not reached.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 256; ++x) t->SetPixel(x, y, HsbColor((x + 0.5f) / 256.f, 1, 1).ToRgb());
  t->SetName(kHueImage);
  t->wrapMode = WrapMode::Clamp;  // red at the left end, violet-red at the right, never both
  t->Apply();
  resources.Put<Texture>(kHueImage, t);
}

ColorPicker* ColorPicker::Create(Scene& scene, Resources& resources, GameObject* parent, const std::string& name,
                                 Anchor anchor, const Vec2& offset, const Vec2& squareSize, float stripHeight,
                                 float gap) {
  EnsureImages(resources);
  auto sprite = [&scene](const std::string& n, GameObject* p, Anchor a, const Vec2& at, const Vec2& size,
                         const Color& color, const std::string& image) {
    GameObject* o = scene.CreateObject(n, p);
    auto* s = o->AddComponent<Sprite>();
    s->SetAnchor(a, at);
    s->SetPivot(AnchorFraction(a));
    s->SetSize(size);
    s->SetColor(color);
    s->SetSpriteName(image);
    return s;
  };
  // With a 200 x 200 square, a gap of 16 and a strip of 34, the root is 200 x 250 and the strip
  // starts at y = 216.
  const Vec2 total{squareSize.x, squareSize.y + gap + stripHeight};
  Sprite* root = sprite(name, parent, anchor, offset, total, Color{0, 0, 0, 0}, "white");
  GameObject* o = root->gameObject();
  auto* picker = o->AddComponent<ColorPicker>();
  picker->hueImage_ = resources.Load<Texture>(kHueImage);

  // The square, drawn from its own image (one layer however large it is shown).
  auto squareImage = std::make_shared<Texture>(SaturationBrightnessSquare::kSize, SaturationBrightnessSquare::kSize);
  squareImage->wrapMode = WrapMode::Clamp;
  // The texture's id is part of the name because each picker repaints its own square; under one
  // fixed name, pickers would put their images at the same cache key.
  const std::string squareName = "UiGenerated/ColorPickerSquare" + std::to_string(squareImage->id());
  squareImage->SetName(squareName);
  resources.Put<Texture>(squareName, squareImage);
  Sprite* base = sprite(name + "Square", o, Anchor::TopLeft, {0, 0}, squareSize, Color::White(), squareName);
  GameObject* sq = base->gameObject();
  auto* square = sq->AddComponent<SaturationBrightnessSquare>();
  square->picker = picker;
  square->image = squareImage;
  GameObject* sqThumb =
      sprite(name + "SquareThumb", sq, Anchor::TopLeft, {0, 0}, {26, 26}, Color::White(), "ring")->gameObject();
  sqThumb->GetComponent<Sprite>()->SetPivot({0.5f, 0.5f});
  square->thumb = sqThumb;

  // The strip.
  Sprite* strip = sprite(name + "Hue", o, Anchor::TopLeft, {0, squareSize.y + gap}, {squareSize.x, stripHeight},
                         Color::White(), kHueImage);
  auto* hue = strip->gameObject()->AddComponent<HueStrip>();
  hue->picker = picker;
  GameObject* hueThumb = sprite(name + "HueThumb", strip->gameObject(), Anchor::TopLeft, {0, 0}, {14, stripHeight + 10},
                                Color::White(), "rounded")
                             ->gameObject();
  hueThumb->GetComponent<Sprite>()->SetPivot({0.5f, 0.5f});
  hue->thumb = hueThumb;

  picker->hue_ = hue;
  picker->square_ = square;
  // Must come last: it needs hue_, square_, both thumbs and the square's image to place the thumbs
  // and paint the first hue.
  picker->SetColor(HsbColor(0, 1, 1));
  return picker;
}

}  // namespace rl
