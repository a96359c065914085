// kit_widgets.cpp — making the kit's widgets.
#include "racingkit/kit_widgets.h"

#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"

namespace redline::racingkit {

rl::GameObject* KitWidgets::Panel(const std::string& name, rl::GameObject* parent, bool active) {
  rl::GameObject* o = scene_.CreateObject(name, parent);
  o->AddComponent<rl::Panel>();
  o->SetActive(active);
  return o;
}

rl::Sprite* KitWidgets::Image(const std::string& name, rl::GameObject* parent, rl::Anchor anchor, rl::Vec2 offset,
                              rl::Vec2 size, rl::Color color, const std::string& sprite) {
  rl::GameObject* o = scene_.CreateObject(name, parent);
  auto* s = o->AddComponent<rl::Sprite>();
  s->SetAnchor(anchor, offset);
  s->SetPivot(rl::AnchorFraction(anchor));
  s->SetSize(size);
  s->SetColor(color);
  s->SetSpriteName(sprite);
  return s;
}

rl::Label* KitWidgets::Text(const std::string& name, rl::GameObject* parent, rl::Anchor anchor, rl::Vec2 offset,
                            rl::Vec2 size, const std::string& text, float fontSize, rl::Color color) {
  rl::GameObject* o = scene_.CreateObject(name, parent);
  auto* l = o->AddComponent<rl::Label>();
  l->SetAnchor(anchor, offset);
  l->SetPivot(rl::AnchorFraction(anchor));
  l->SetSize(size);
  l->SetText(text);
  l->SetFontSize(fontSize);
  l->SetColor(color);
  return l;
}

rl::Button* KitWidgets::Button(const std::string& name, rl::GameObject* parent, rl::Anchor anchor, rl::Vec2 offset,
                               rl::Vec2 size, const std::string& caption, const std::string& operation, rl::Color color) {
  rl::Sprite* face = Image(name, parent, anchor, offset, size, color, "rounded");
  rl::GameObject* o = face->gameObject();
  auto* b = o->AddComponent<rl::Button>();
  rl::ButtonColors colors;
  colors.defaultColor = color;
  colors.hoverColor = rl::Color::Lerp(color, rl::Color::White(), 0.15f);
  colors.pressedColor = rl::Color::Lerp(color, rl::Color::Black(), 0.3f);
  b->SetColors(colors);
  if (!operation.empty()) b->AddOnClick(nullptr, operation);
  if (!caption.empty()) Text(name + "Caption", o, rl::Anchor::Center, {0, 0}, size, caption, size.y * 0.42f);
  return b;
}

}  // namespace redline::racingkit
