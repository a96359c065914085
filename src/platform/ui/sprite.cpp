// sprite.cpp — sprite fields and template loading.
#include "platform/ui/sprite.h"

#include <algorithm>

#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"

namespace rl {

// Fills a sprite from template data: Load lets Widget read its fields first, then reads the
// sprite's own, with ParseFillDirection turning the direction's exact, case-sensitive name into
// the enum.
std::optional<FillDirection> ParseFillDirection(std::string_view name) {
  if (name == "Horizontal") return FillDirection::Horizontal;
  if (name == "Vertical") return FillDirection::Vertical;
  if (name == "Radial360") return FillDirection::Radial360;
  return std::nullopt;
}

void Sprite::SetFillAmount(float amount) { fillAmount_ = amount >= 0 ? std::min(amount, 1.f) : 0.f; }  // NaN reads as 0

void Sprite::Load(const nlohmann::json& data, TemplateContext& context) {
  Widget::Load(data, context);
  FieldReader r(data, context, *gameObject());
  r.String("sprite", spriteName_);
  // Goes through a local so that loaded values meet SetFillAmount's clamp: 1.5 is stored as 1,
  // -0.2 as 0.
  float fill = fillAmount_;
  r.Float("fillAmount", fill);
  SetFillAmount(fill);
  r.Enum("fillDirection", fillDirection_, ParseFillDirection, "fill direction");
  r.Bool("fillInvert", fillInvert_);
}

}  // namespace rl
