// tuning_color_setter.h — the colour being edited in the garage and how it shows on the shared
// car materials while the player drags the picker. Nothing is stored here: the garage stores the
// values when the price is confirmed.
//
// paintingType says what the colour paints:
//   "fullBody"       body, hood, roof and spoiler: colour, gloss, reflection gloss, metalness
//   "singlePart"     materialToSet the same way
//   "windows"        both window materials, alpha = transparency
//   "vinyl"          the vinyl tint ("_OverlayColor") of body, hood and roof, alpha = transparency
//   "metallicFull"   as fullBody but with colorToSet (the swatch's plating colour)
//   "metallicSingle" as singlePart with colorToSet
//   "carLed"         materialToSet's colour (the underglow)
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/hsb_color.h"

namespace rl {
class Material;
class ColorPicker;
}  // namespace rl

namespace redline {

class TuningColorSetter : public rl::Component {
 public:
  rl::Color colorToSet = rl::Color::White();
  std::string paintingType = "fullBody";
  std::shared_ptr<rl::Material> materialToSet;
  rl::HsbColor color;
  float transparency = 1;
  float softness = 1;               // 0.75..1
  float metallic = 0;               // 0 for paint, the swatch's value for metal
  rl::Ref<rl::ColorPicker> picker;  // the picker the setter answers (colorSetterParent)
  // Told at each drag of the picker, before the colour changes (the garage shows its install
  // button then).
  std::function<void()> onPick;
  // Told after every ApplyColor.
  std::function<void(const rl::HsbColor&)> onColorChange;

  // color = HSB of colorToSet; the picker's thumbs move there (nothing is painted).
  void SetThumpPositions();
  void SetHue(float hue);
  void SetSaturationBrightness(float sbX, float sbY);
  void ApplyColor();
  // Connects the picker's drags to SetHue and SetSaturationBrightness.
  void Attach(rl::ColorPicker* p);
};

}  // namespace redline
