// label.cpp — label fields and template loading.
#include "platform/ui/label.h"

#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"

namespace rl {

// The match is exact and case-sensitive: "left" gives nullopt, and the caller decides how to
// report it.
std::optional<TextAlignment> ParseTextAlignment(std::string_view name) {
  if (name == "Left") return TextAlignment::Left;
  if (name == "Center") return TextAlignment::Center;
  if (name == "Right") return TextAlignment::Right;
  return std::nullopt;
}

std::optional<TextOverflow> ParseTextOverflow(std::string_view name) {
  if (name == "Shrink") return TextOverflow::Shrink;
  if (name == "Clamp") return TextOverflow::Clamp;
  if (name == "ResizeFreely") return TextOverflow::ResizeFreely;
  if (name == "ResizeHeight") return TextOverflow::ResizeHeight;
  return std::nullopt;
}

void Label::Load(const nlohmann::json& data, TemplateContext& context) {
  Widget::Load(data, context);
  FieldReader r(data, context, *gameObject());
  r.String("text", text_);
  // Reading into a local lets the value pass through SetFontSize, which turns zero, negative or
  // NaN sizes into 1. The local starts from the current size, so a read that writes nothing keeps
  // it.
  float size = fontSize_;
  r.Float("fontSize", size);
  SetFontSize(size);
  r.Enum("alignment", alignment_, ParseTextAlignment, "alignment");
  r.Enum("overflow", overflow_, ParseTextOverflow, "overflow");
}

}  // namespace rl
