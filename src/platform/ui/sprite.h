// sprite.h — a widget that draws an image (a sprite of an atlas, or a texture), tinted by its
// colour, and optionally only partly: fillAmount says how much of it shows.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/widget.h"

namespace rl {

enum class FillDirection {
  Horizontal,  // fills from the left edge (from the right when inverted)
  Vertical,    // fills from the bottom edge (from the top when inverted)
  Radial360,   // a clockwise sweep from 12 o'clock (anticlockwise when inverted)
};

std::optional<FillDirection> ParseFillDirection(std::string_view name);

class Sprite : public Widget {
 public:
  // The image's resource name (a texture path or an atlas sprite name).
  const std::string& spriteName() const { return spriteName_; }
  void SetSpriteName(std::string name) { spriteName_ = std::move(name); }

  // How much of the image shows, 0..1 (clamped).
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  FillDirection fillDirection() const { return fillDirection_; }
  void SetFillDirection(FillDirection d) { fillDirection_ = d; }
  bool fillInvert() const { return fillInvert_; }
  void SetFillInvert(bool invert) { fillInvert_ = invert; }

  // Widget fields, plus "sprite", "fillAmount", "fillDirection" ("Horizontal", "Vertical",
  // "Radial360") and "fillInvert".
  void Load(const nlohmann::json& data, TemplateContext& context) override;

 private:
  std::string spriteName_;
  float fillAmount_ = 1;
  FillDirection fillDirection_ = FillDirection::Horizontal;
  bool fillInvert_ = false;
};

}  // namespace rl
