#include "core/screen_builder.h"

#include "platform/engine/scene.h"
#include "platform/ui/panel.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tween_alpha.h"

namespace redline {

rl::GameObject* ScreenBuilder::Panel(const std::string& name, rl::GameObject* parent, bool active) {
  rl::GameObject* o = scene_.CreateObject(name, parent);
  o->AddComponent<rl::Panel>();
  o->SetActive(active);
  return o;
}

rl::Sprite* ScreenBuilder::Box(const std::string& name, rl::GameObject* parent, rl::Anchor anchor, rl::Vec2 offset,
                               rl::Vec2 size, rl::Color color, const std::string& sprite) {
  rl::GameObject* o = scene_.CreateObject(name, parent);
  auto* s = o->AddComponent<rl::Sprite>();
  s->SetAnchor(anchor, offset);
  s->SetPivot(rl::AnchorFraction(anchor));  // the offset places the widget's matching corner
  s->SetSize(size);
  s->SetColor(color);
  s->SetSpriteName(sprite);
  return s;
}

rl::Label* ScreenBuilder::Text(const std::string& name, rl::GameObject* parent, rl::Anchor anchor, rl::Vec2 offset,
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

rl::Button* ScreenBuilder::Button(const std::string& name, rl::GameObject* parent, rl::Anchor anchor, rl::Vec2 offset,
                                  rl::Vec2 size, const std::string& caption, rl::GameObject* target,
                                  const std::string& operation, rl::Color color) {
  rl::Sprite* face = Box(name, parent, anchor, offset, size, color, "rounded");
  rl::GameObject* o = face->gameObject();
  auto* b = o->AddComponent<rl::Button>();
  rl::ButtonColors colors;
  colors.defaultColor = color;
  colors.hoverColor = rl::Color::Lerp(color, rl::Color::White(), 0.15f);
  colors.pressedColor = rl::Color::Lerp(color, rl::Color::Black(), 0.3f);
  colors.disabledColor = {color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, 0.6f};
  b->SetColors(colors);
  if (target) b->AddOnClick(target, operation);
  if (!caption.empty()) Text(name + "Caption", o, rl::Anchor::Center, {0, 0}, size, caption, size.y * 0.42f);
  return b;
}

rl::Sprite* ScreenBuilder::Blocker(const std::string& name, rl::GameObject* parent, rl::Color color) {
  rl::Sprite* shade = Box(name, parent, rl::Anchor::Center, {0, 0}, {1280, 720}, color);
  shade->SetStretch(true);
  auto* b = shade->gameObject()->AddComponent<rl::Button>();
  rl::ButtonColors colors;
  colors.defaultColor = colors.hoverColor = colors.pressedColor = colors.disabledColor = color;
  b->SetColors(colors);
  return shade;
}

rl::GameObject* ScreenBuilder::Fader(const std::string& name, rl::GameObject* parent, float from, float to,
                                     float seconds) {
  rl::GameObject* o = Panel(name, parent, /*active=*/false);
  auto* shade = Box(name + "Shade", o, rl::Anchor::Center, {0, 0}, {1280, 720}, rl::Color::Black());
  shade->SetStretch(true);
  auto* tween = o->AddComponent<rl::TweenAlpha>();
  tween->from = from;
  tween->to = to;
  tween->duration = seconds;
  tween->SetEnabled(false);
  if (to <= 0) {
    rl::Ref<rl::GameObject> self(o);
    tween->onFinishedCallback = [self] {
      if (auto* f = self.get()) f->SetActive(false);
    };
  }
  return o;
}

}  // namespace redline
