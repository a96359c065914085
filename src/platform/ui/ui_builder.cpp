/*
 * Creates ready-made widget objects in a scene, each under the parent the caller passes, and
 * returns the new object or component for further set-up. Box is the common base: the captioned
 * button and the blocker add a Button to a Box's object, while the fader places a black Box under
 * a Panel. No state is kept between calls. A fader is returned inactive with its tween disabled,
 * so the caller has to start it.
 */
#include "platform/ui/ui_builder.h"

#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tween_alpha.h"

namespace rl::ui_build {

GameObject* Panel(Scene& scene, const std::string& name, GameObject* parent, bool active) {
  GameObject* o = scene.CreateObject(name, parent);
  o->AddComponent<rl::Panel>();
  o->SetActive(active);
  return o;
}

Sprite* Box(Scene& scene, const std::string& name, GameObject* parent, Anchor anchor, Vec2 offset, Vec2 size,
            Color color, const std::string& sprite) {
  GameObject* o = scene.CreateObject(name, parent);
  auto* s = o->AddComponent<Sprite>();
  s->SetAnchor(anchor, offset);
  s->SetPivot(AnchorFraction(anchor));  // the offset places the widget's matching corner
  s->SetSize(size);
  s->SetColor(color);
  s->SetSpriteName(sprite);
  return s;
}

Label* Text(Scene& scene, const std::string& name, GameObject* parent, Anchor anchor, Vec2 offset, Vec2 size,
            const std::string& text, float fontSize, Color color) {
  GameObject* o = scene.CreateObject(name, parent);
  auto* l = o->AddComponent<Label>();
  l->SetAnchor(anchor, offset);
  l->SetPivot(AnchorFraction(anchor));
  l->SetSize(size);
  l->SetText(text);
  l->SetFontSize(fontSize);
  l->SetColor(color);
  return l;
}

Button* CaptionedButton(Scene& scene, const std::string& name, GameObject* parent, Anchor anchor, Vec2 offset,
                        Vec2 size, const std::string& caption, Color color, Color captionColor) {
  Sprite* face = Box(scene, name, parent, anchor, offset, size, color, "rounded");
  GameObject* o = face->gameObject();
  // The Button goes on the sprite's own object, because a control finds its widget there through
  // UiControl::widget().
  auto* b = o->AddComponent<Button>();
  ButtonColors colors;
  colors.defaultColor = color;
  colors.hoverColor = Color::Lerp(color, Color::White(), 0.15f);
  colors.pressedColor = Color::Lerp(color, Color::Black(), 0.3f);
  // Halves the colour and sets alpha to 0.6 whatever the button's own alpha is, so a channel of
  // 0.8 becomes 0.4.
  colors.disabledColor = {color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, 0.6f};
  b->SetColors(colors);
  // An empty caption creates no label object. Otherwise the label covers the whole button, with a
  // font 0.42 of its height: 21 for a button 50 high.
  if (!caption.empty())
    Text(scene, name + "Caption", o, Anchor::Center, {0, 0}, size, caption, size.y * 0.42f, captionColor);
  return b;
}

Sprite* Blocker(Scene& scene, const std::string& name, GameObject* parent, Color color) {
  Sprite* shade = Box(scene, name, parent, Anchor::Center, {0, 0}, {1280, 720}, color);
  shade->SetStretch(true);
  auto* b = shade->gameObject()->AddComponent<Button>();
  ButtonColors colors;
  // The same colour in all four states keeps the shade from changing when the pointer hovers over
  // it or presses it.
  colors.defaultColor = colors.hoverColor = colors.pressedColor = colors.disabledColor = color;
  b->SetColors(colors);
  return shade;
}

GameObject* Fader(Scene& scene, const std::string& name, GameObject* parent, float from, float to, float seconds) {
  GameObject* o = Panel(scene, name, parent, /*active=*/false);
  auto* shade = Box(scene, name + "Shade", o, Anchor::Center, {0, 0}, {1280, 720}, Color::Black());
  shade->SetStretch(true);
  // The tween sits on the parent panel, not on the shade, so its alpha fades everything placed
  // under the panel.
  auto* tween = o->AddComponent<TweenAlpha>();
  tween->from = from;
  tween->to = to;
  tween->duration = seconds;
  tween->SetEnabled(false);
  if (to <= 0) {
    // The callback holds a Ref and checks it when the tween finishes, as the object may be gone by
    // then. Fades ending above zero get no callback and stay active, still covering the screen.
    Ref<GameObject> self(o);
    tween->onFinishedCallback = [self] {
      if (auto* f = self.get()) f->SetActive(false);
    };
  }
  return o;
}

}  // namespace rl::ui_build
