// widget_builder.cpp — the builder's widgets, each one call of rl::ui_build.
#include "platform/ui/widget_builder.h"

#include "platform/ui/button.h"
#include "platform/ui/ui_builder.h"

namespace rl {

// Passes each widget request on to ui_build with the builder's own scene, filling in palette
// colours where the caller gives none. The shorter Text and Button overloads only add such a
// colour and call the longer ones, so a change to a longer overload reaches both.
GameObject* WidgetBuilder::Panel(const std::string& name, GameObject* parent, bool active) {
  return ui_build::Panel(scene_, name, parent, active);
}

rl::Sprite* WidgetBuilder::Box(const std::string& name, GameObject* parent, Anchor anchor, Vec2 offset, Vec2 size,
                               Color color, const std::string& sprite) {
  return ui_build::Box(scene_, name, parent, anchor, offset, size, color, sprite);
}

rl::Label* WidgetBuilder::Text(const std::string& name, GameObject* parent, Anchor anchor, Vec2 offset, Vec2 size,
                               const std::string& text, float fontSize) {
  return Text(name, parent, anchor, offset, size, text, fontSize, palette_.text);
}

rl::Label* WidgetBuilder::Text(const std::string& name, GameObject* parent, Anchor anchor, Vec2 offset, Vec2 size,
                               const std::string& text, float fontSize, Color color) {
  return ui_build::Text(scene_, name, parent, anchor, offset, size, text, fontSize, color);
}

rl::Button* WidgetBuilder::Button(const std::string& name, GameObject* parent, Anchor anchor, Vec2 offset, Vec2 size,
                                  const std::string& caption, GameObject* target, const std::string& operation) {
  // Only the face colour is filled in here; the click action is attached in the overload this
  // calls.
  return Button(name, parent, anchor, offset, size, caption, target, operation, palette_.button);
}

rl::Button* WidgetBuilder::Button(const std::string& name, GameObject* parent, Anchor anchor, Vec2 offset, Vec2 size,
                                  const std::string& caption, GameObject* target, const std::string& operation,
                                  Color color) {
  // The caption keeps the palette's text colour even when `color` is given, so a caller's face
  // colour has to contrast with it: a white face under the default palette would hide its white
  // caption.
  rl::Button* b = ui_build::CaptionedButton(scene_, name, parent, anchor, offset, size, caption, color, palette_.text);
  // With an empty operation the button is still returned, without a click action, and the caller
  // can add one.
  if (!operation.empty()) b->AddOnClick(target, operation);
  return b;
}

rl::Sprite* WidgetBuilder::Blocker(const std::string& name, GameObject* parent, Color color) {
  return ui_build::Blocker(scene_, name, parent, color);
}

GameObject* WidgetBuilder::Fader(const std::string& name, GameObject* parent, float from, float to, float seconds) {
  return ui_build::Fader(scene_, name, parent, from, to, seconds);
}

}  // namespace rl
