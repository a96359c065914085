// kit_widgets.h — the racing kit's own small interface widgets, made on the engine's widget
// layer: panels, images, texts and buttons placed in the 1280×720 reference space. The offset
// places the widget's point that matches its anchor (anchored bottom-right with (-40, -40): 40
// px in from both edges).
#pragma once
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/math.h"
#include "platform/ui/anchor.h"

namespace rl {
class Button;
class GameObject;
class Label;
class Scene;
class Sprite;
}  // namespace rl

namespace redline::racingkit {

class Toggle;

struct KitColors {
  static constexpr rl::Color kPanel{0.04f, 0.05f, 0.07f, 0.78f};
  static constexpr rl::Color kText{0.97f, 0.97f, 0.98f, 1};
  static constexpr rl::Color kMuted{0.66f, 0.69f, 0.76f, 1};
  static constexpr rl::Color kAccent{1.0f, 0.78f, 0.1f, 1};
  static constexpr rl::Color kRed{0.92f, 0.12f, 0.1f, 1};
  static constexpr rl::Color kGreen{0.2f, 0.9f, 0.35f, 1};
  static constexpr rl::Color kButton{0.13f, 0.15f, 0.2f, 0.92f};
};

class KitWidgets {
 public:
  explicit KitWidgets(rl::Scene& scene) : scene_(scene) {}

  rl::GameObject* Panel(const std::string& name, rl::GameObject* parent, bool active = true);
  rl::Sprite* Image(const std::string& name, rl::GameObject* parent, rl::Anchor anchor, rl::Vec2 offset, rl::Vec2 size,
                    rl::Color color, const std::string& sprite = "white");
  rl::Label* Text(const std::string& name, rl::GameObject* parent, rl::Anchor anchor, rl::Vec2 offset, rl::Vec2 size,
                  const std::string& text, float fontSize, rl::Color color = KitColors::kText);
  // A rounded button with a caption; a click runs `operation` on the scene's controllers.
  rl::Button* Button(const std::string& name, rl::GameObject* parent, rl::Anchor anchor, rl::Vec2 offset, rl::Vec2 size,
                     const std::string& caption, const std::string& operation, rl::Color color = KitColors::kButton);

 private:
  rl::Scene& scene_;
};

}  // namespace redline::racingkit
