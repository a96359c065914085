// kit_widgets.h — the racing kit's screens' builder: the one widget builder
// (platform/ui/widget_builder.h) with the kit's palette, KitColors, and the kit's two short
// forms: Image for a box, and buttons whose clicks go to the scene's controllers by name.
#pragma once
#include <string>

#include "platform/engine/color.h"
#include "platform/ui/widget_builder.h"

namespace redline::racingkit {

struct KitColors {
  static constexpr rl::Color kPanel{0.04f, 0.05f, 0.07f, 0.78f};
  static constexpr rl::Color kText{0.97f, 0.97f, 0.98f, 1};
  static constexpr rl::Color kMuted{0.66f, 0.69f, 0.76f, 1};
  static constexpr rl::Color kAccent{1.0f, 0.78f, 0.1f, 1};
  static constexpr rl::Color kRed{0.92f, 0.12f, 0.1f, 1};
  static constexpr rl::Color kGreen{0.2f, 0.9f, 0.35f, 1};
  static constexpr rl::Color kButton{0.13f, 0.15f, 0.2f, 0.92f};
};

class KitWidgets : public rl::WidgetBuilder {
 public:
  explicit KitWidgets(rl::Scene& scene) : WidgetBuilder(scene, {KitColors::kText, KitColors::kButton}) {}

  rl::Sprite* Image(const std::string& name, rl::GameObject* parent, rl::Anchor anchor, rl::Vec2 offset, rl::Vec2 size,
                    rl::Color color, const std::string& sprite = "white") {
    return Box(name, parent, anchor, offset, size, color, sprite);
  }
  // A rounded button with a caption; a click runs `operation` on the scene's controllers.
  using WidgetBuilder::Button;
  rl::Button* Button(const std::string& name, rl::GameObject* parent, rl::Anchor anchor, rl::Vec2 offset, rl::Vec2 size,
                     const std::string& caption, const std::string& operation) {
    return WidgetBuilder::Button(name, parent, anchor, offset, size, caption, nullptr, operation);
  }
  rl::Button* Button(const std::string& name, rl::GameObject* parent, rl::Anchor anchor, rl::Vec2 offset, rl::Vec2 size,
                     const std::string& caption, const std::string& operation, rl::Color color) {
    return WidgetBuilder::Button(name, parent, anchor, offset, size, caption, nullptr, operation, color);
  }
};

}  // namespace redline::racingkit
