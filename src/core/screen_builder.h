// screen_builder.h — small helpers the screen builders use to lay out widgets: panels,
// labels, buttons, faders. Positions are in the 1280x720 reference space (y down), anchored to
// a point of the parent (see platform/ui/anchor.h): the offset places the widget's matching
// point, so a widget anchored bottom-right with offset (-40, -40) sits 40 px from both edges.
#pragma once
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/game_object.h"
#include "platform/ui/anchor.h"

namespace rl {
class Scene;
class Label;
class Button;
class Panel;
class Sprite;
}  // namespace rl

namespace redline {

struct Theme {
  static constexpr rl::Color kAccent{1.0f, 0.62f, 0.1f, 1};
  static constexpr rl::Color kPanel{0.07f, 0.08f, 0.11f, 0.82f};
  static constexpr rl::Color kText{0.96f, 0.96f, 0.98f, 1};
  static constexpr rl::Color kMuted{0.62f, 0.66f, 0.74f, 1};
  static constexpr rl::Color kButton{0.16f, 0.18f, 0.24f, 1};
};

class ScreenBuilder {
 public:
  explicit ScreenBuilder(rl::Scene& scene) : scene_(scene) {}

  // A stretched, transparent container.
  rl::GameObject* Panel(const std::string& name, rl::GameObject* parent, bool active = true);
  // A coloured rectangle.
  rl::Sprite* Box(const std::string& name, rl::GameObject* parent, rl::Anchor anchor, rl::Vec2 offset, rl::Vec2 size,
                  rl::Color color, const std::string& sprite = "white");
  rl::Label* Text(const std::string& name, rl::GameObject* parent, rl::Anchor anchor, rl::Vec2 offset, rl::Vec2 size,
                  const std::string& text, float fontSize, rl::Color color = Theme::kText);
  // A button with a caption; a click runs `operation` on `target`.
  rl::Button* Button(const std::string& name, rl::GameObject* parent, rl::Anchor anchor, rl::Vec2 offset, rl::Vec2 size,
                     const std::string& caption, rl::GameObject* target, const std::string& operation,
                     rl::Color color = Theme::kButton);
  // A full-screen shade that takes every press behind a modal panel, so nothing under it is hit.
  rl::Sprite* Blocker(const std::string& name, rl::GameObject* parent, rl::Color color);
  // A full-screen black panel whose alpha tweens from `from` to `to` over `seconds` when it
  // is replayed; a fader that ends transparent hides itself so it never blocks the screen.
  rl::GameObject* Fader(const std::string& name, rl::GameObject* parent, float from, float to, float seconds);

 private:
  rl::Scene& scene_;
};

}  // namespace redline
