// widget_builder.h — the one builder the screens are made with: panels, boxes, texts, buttons,
// blockers and faders over rl::ui_build, in the 1280x720 reference space (y down), anchored to
// a point of the parent (anchor.h): the offset places the widget's matching point, so a widget
// anchored bottom-right with offset (-40, -40) sits 40 px in from both edges.
//
// A builder carries a palette, the colours a text and a button take when none is given: the
// game's screens (core/screen_builder.h) and the racing kit's (racingkit/kit_widgets.h) are this
// builder with their own palettes.
#pragma once
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/game_object.h"
#include "platform/ui/anchor.h"

namespace rl {

class Scene;
class Label;
class Button;
class Sprite;

// The colours a builder's texts and buttons take by default.
struct WidgetPalette {
  Color text{1, 1, 1, 1};
  Color button{0.15f, 0.15f, 0.2f, 1};
};

class WidgetBuilder {
 public:
  WidgetBuilder(Scene& scene, WidgetPalette palette) : scene_(scene), palette_(palette) {}

  const WidgetPalette& palette() const { return palette_; }

  // A stretched, transparent container.
  GameObject* Panel(const std::string& name, GameObject* parent, bool active = true);
  // A coloured rectangle (a sprite of the atlas, tinted).
  rl::Sprite* Box(const std::string& name, GameObject* parent, Anchor anchor, Vec2 offset, Vec2 size, Color color,
                  const std::string& sprite = "white");
  // A text in the palette's colour, or in `color`.
  rl::Label* Text(const std::string& name, GameObject* parent, Anchor anchor, Vec2 offset, Vec2 size,
                  const std::string& text, float fontSize);
  rl::Label* Text(const std::string& name, GameObject* parent, Anchor anchor, Vec2 offset, Vec2 size,
                  const std::string& text, float fontSize, Color color);
  // A button with a caption in the palette's text colour; a click runs `operation` on `target`
  // (null: on the scene's controllers; an empty operation: nothing). Its face is the palette's
  // button colour, or `color`.
  rl::Button* Button(const std::string& name, GameObject* parent, Anchor anchor, Vec2 offset, Vec2 size,
                     const std::string& caption, GameObject* target, const std::string& operation);
  rl::Button* Button(const std::string& name, GameObject* parent, Anchor anchor, Vec2 offset, Vec2 size,
                     const std::string& caption, GameObject* target, const std::string& operation, Color color);
  // A full-screen shade that takes every press behind a modal panel, so nothing under it is hit.
  rl::Sprite* Blocker(const std::string& name, GameObject* parent, Color color);
  // A full-screen black panel whose alpha tweens from `from` to `to` over `seconds` when it
  // is replayed; a fader that ends transparent hides itself so it never blocks the screen.
  GameObject* Fader(const std::string& name, GameObject* parent, float from, float to, float seconds);

 protected:
  Scene& scene() const { return scene_; }

 private:
  Scene& scene_;
  WidgetPalette palette_;
};

}  // namespace rl
