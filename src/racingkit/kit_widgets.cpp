// kit_widgets.cpp — making the kit's widgets.
#include "racingkit/kit_widgets.h"

#include "platform/ui/button.h"
#include "platform/ui/ui_builder.h"

namespace redline::racingkit {

// The kit's makers hand the stored scene and their arguments straight to the engine's interface
// builders and return the widget those give. Only the button maker adds to this: it sets the kit's
// caption colour and ties a click to an operation name.
rl::GameObject* KitWidgets::Panel(const std::string& name, rl::GameObject* parent, bool active) {
  return rl::ui_build::Panel(scene_, name, parent, active);
}

rl::Sprite* KitWidgets::Image(const std::string& name, rl::GameObject* parent, rl::Anchor anchor, rl::Vec2 offset,
                              rl::Vec2 size, rl::Color color, const std::string& sprite) {
  return rl::ui_build::Box(scene_, name, parent, anchor, offset, size, color, sprite);
}

rl::Label* KitWidgets::Text(const std::string& name, rl::GameObject* parent, rl::Anchor anchor, rl::Vec2 offset,
                            rl::Vec2 size, const std::string& text, float fontSize, rl::Color color) {
  return rl::ui_build::Text(scene_, name, parent, anchor, offset, size, text, fontSize, color);
}

rl::Button* KitWidgets::Button(const std::string& name, rl::GameObject* parent, rl::Anchor anchor, rl::Vec2 offset,
                               rl::Vec2 size, const std::string& caption, const std::string& operation,
                               rl::Color color) {
  rl::Button* b =
      rl::ui_build::CaptionedButton(scene_, name, parent, anchor, offset, size, caption, color, KitColors::kText);
  // With an empty name the button gets no click action. The race display's pedals are made so,
  // since they carry a TouchDriveButton instead.
  if (!operation.empty()) b->AddOnClick(nullptr, operation);
  return b;
}

}  // namespace redline::racingkit
