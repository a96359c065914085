// label.h — a widget that shows a line or block of text.
// The text is laid out by the renderer within the widget's rectangle: alignment and overflow
// say how; headless, they are kept for tests and tools to read.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/widget.h"

namespace rl {

enum class TextAlignment { Left, Center, Right };
// What happens to text that does not fit the rectangle.
enum class TextOverflow {
  Shrink,        // the font gets smaller until it fits
  Clamp,         // cut off at the edges
  ResizeFreely,  // the rectangle grows to the text
  ResizeHeight,  // wraps at the width, the height grows
};

std::optional<TextAlignment> ParseTextAlignment(std::string_view name);
std::optional<TextOverflow> ParseTextOverflow(std::string_view name);

class Label : public Widget {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  // Glyph height in reference pixels.
  float fontSize() const { return fontSize_; }
  void SetFontSize(float pixels) { fontSize_ = pixels > 0 ? pixels : 1; }

  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a) { alignment_ = a; }

  TextOverflow overflow() const { return overflow_; }
  void SetOverflow(TextOverflow o) { overflow_ = o; }

  // Widget fields, plus "text", "fontSize", "alignment" ("Left", "Center", "Right") and
  // "overflow" ("Shrink", "Clamp", "ResizeFreely", "ResizeHeight").
  void Load(const nlohmann::json& data, TemplateContext& context) override;

 private:
  std::string text_;
  float fontSize_ = 24;
  TextAlignment alignment_ = TextAlignment::Center;
  TextOverflow overflow_ = TextOverflow::Shrink;
};

}  // namespace rl
