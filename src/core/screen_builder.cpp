/*
 * Passes each widget request on to the platform's UI functions together with the scene given at
 * construction, so screen code names only the parent, place and look. The builder keeps no record
 * of the widgets; a caller that needs one later must hold on to the returned pointer.
 */
#include "core/screen_builder.h"

#include "platform/ui/button.h"
#include "platform/ui/ui_builder.h"

namespace redline {

rl::GameObject* ScreenBuilder::Panel(const std::string& name, rl::GameObject* parent, bool active) {
  return rl::ui_build::Panel(scene_, name, parent, active);
}

rl::Sprite* ScreenBuilder::Box(const std::string& name, rl::GameObject* parent, rl::Anchor anchor, rl::Vec2 offset,
                               rl::Vec2 size, rl::Color color, const std::string& sprite) {
  return rl::ui_build::Box(scene_, name, parent, anchor, offset, size, color, sprite);
}

rl::Label* ScreenBuilder::Text(const std::string& name, rl::GameObject* parent, rl::Anchor anchor, rl::Vec2 offset,
                               rl::Vec2 size, const std::string& text, float fontSize, rl::Color color) {
  return rl::ui_build::Text(scene_, name, parent, anchor, offset, size, text, fontSize, color);
}

// The colour argument is for the button itself; the caption is drawn in Theme::kText whatever is
// passed.
rl::Button* ScreenBuilder::Button(const std::string& name, rl::GameObject* parent, rl::Anchor anchor, rl::Vec2 offset,
                                  rl::Vec2 size, const std::string& caption, rl::GameObject* target,
                                  const std::string& operation, rl::Color color) {
  rl::Button* b =
      rl::ui_build::CaptionedButton(scene_, name, parent, anchor, offset, size, caption, color, Theme::kText);
  // The operation is looked up by name, such as the "OnClick" that SceneOpenerButton exposes. With
  // a null target no handler is added and the caller can attach its own.
  if (target) b->AddOnClick(target, operation);
  return b;
}

rl::Sprite* ScreenBuilder::Blocker(const std::string& name, rl::GameObject* parent, rl::Color color) {
  return rl::ui_build::Blocker(scene_, name, parent, color);
}

rl::GameObject* ScreenBuilder::Fader(const std::string& name, rl::GameObject* parent, float from, float to,
                                     float seconds) {
  return rl::ui_build::Fader(scene_, name, parent, from, to, seconds);
}

}  // namespace redline
