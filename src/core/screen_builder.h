// screen_builder.h — the game's screens' builder: the one widget builder
// (platform/ui/widget_builder.h: panels, boxes, texts, buttons, blockers, faders in the 1280x720
// reference space) with the game's palette, Theme.
#pragma once
#include "platform/engine/color.h"
#include "platform/ui/widget_builder.h"

namespace redline {

struct Theme {
  static constexpr rl::Color kAccent{1.0f, 0.62f, 0.1f, 1};
  static constexpr rl::Color kPanel{0.07f, 0.08f, 0.11f, 0.82f};
  static constexpr rl::Color kText{0.96f, 0.96f, 0.98f, 1};
  static constexpr rl::Color kMuted{0.62f, 0.66f, 0.74f, 1};
  static constexpr rl::Color kButton{0.16f, 0.18f, 0.24f, 1};
};

class ScreenBuilder : public rl::WidgetBuilder {
 public:
  explicit ScreenBuilder(rl::Scene& scene) : WidgetBuilder(scene, {Theme::kText, Theme::kButton}) {}
};

}  // namespace redline
