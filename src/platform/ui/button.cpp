// button.cpp — press, release and click; state colours; template loading.
#include "platform/ui/button.h"

#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_fields.h"

namespace rl {

void Button::SetColors(const ButtonColors& colors) {
  colors_ = colors;
  ApplyColor();
}

Sprite* Button::target() const {
  if (Sprite* s = target_.get()) return s;
  return gameObject() ? gameObject()->GetComponent<Sprite>() : nullptr;
}

void Button::SetTarget(Sprite* sprite) {
  // The sprite used until now is not recoloured; it keeps the last tint it was given.
  target_ = sprite;
  ApplyColor();
}

ButtonState Button::state() const {
  // The order sets the precedence: a button both held and hovered shows Pressed. Disabled follows
  // isEnabled alone, not interactable().
  if (!isEnabled()) return ButtonState::Disabled;
  if (pressed_) return ButtonState::Pressed;
  if (hovered_) return ButtonState::Hover;
  return ButtonState::Normal;
}

Color Button::StateColor() const {
  switch (state()) {
    case ButtonState::Disabled: return colors_.disabledColor;
    case ButtonState::Pressed: return colors_.pressedColor;
    case ButtonState::Hover: return colors_.hoverColor;
    case ButtonState::Normal: break;
  }
  return colors_.defaultColor;
}

void Button::ApplyColor() {
  if (Sprite* s = target()) s->SetColor(StateColor());
}

void Button::SetHovered(bool hovered) {
  // Hover is refused while the button is not interactable, but clearing it works at any time.
  hovered_ = hovered && interactable();
  ApplyColor();
}

bool Button::Press() {
  if (!interactable()) return false;
  const bool was = pressed_;
  pressed_ = true;
  ApplyColor();
  // A second Press while already held still returns true but does not call back again, so each
  // true is paired with one false from EndPress.
  if (!was && pressCallback_) pressCallback_(true);
  return true;
}

void Button::EndPress() {
  if (!pressed_) return;
  pressed_ = false;
  if (pressCallback_) pressCallback_(false);
}

bool Button::Release(bool over) {
  if (!pressed_) return false;
  EndPress();
  // Interactability is read after EndPress, so a press callback that disables the button on
  // release also cancels the click.
  const bool clicked = over && interactable();
  // The tint is restored before Fire because a click handler may destroy the button.
  ApplyColor();
  if (clicked) Fire();
  return clicked;
}

bool Button::Click() {
  if (!Press()) {
    LogInfo("button \"" + (gameObject() ? gameObject()->name() : std::string("?")) +
            "\" is not interactable; the click is ignored");
    return false;
  }
  return Release(true);
}

void Button::AddOnClick(GameObject* target, std::string operation) {
  onClick_.emplace_back(target, std::move(operation));
}

void Button::Fire() {
  // Copies: a handler may change the button's actions, or destroy it.
  auto actions = onClick_;
  auto callback = callback_;
  // Built before the actions run, while the button and its object still exist.
  const std::string who = "button \"" + gameObject()->name() + "\"";
  RunActions(std::move(actions), who);
  if (callback) callback();
}

void Button::OnDisable() {
  // Whoever holds the button through the press callback hears false here, so a pedal does not stay
  // down. No tint is applied; OnEnable does that on return.
  EndPress();
  hovered_ = false;
}

void Button::OnIsEnabledChanged() {
  if (!isEnabled()) {
    EndPress();
    hovered_ = false;
  }
  ApplyColor();
}

void Button::Load(const nlohmann::json& data, TemplateContext& context) {
  UiControl::Load(data, context);
  FieldReader r(data, context, *gameObject());
  r.Color("defaultColor", colors_.defaultColor);
  r.Color("hoverColor", colors_.hoverColor);
  r.Color("pressedColor", colors_.pressedColor);
  r.Color("disabledColor", colors_.disabledColor);
  // The check keeps a target set earlier when the data names none. Load itself tints nothing; the
  // colours show at the next ApplyColor, such as the one in Awake or OnEnable.
  if (r.Has("target")) target_ = r.ComponentAt<Sprite>("target");
  ReadActions(r, "onClick", onClick_);
}

}  // namespace rl
