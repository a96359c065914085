// button.h — a control that runs its actions when pressed and released over, and tints a sprite
// by its state.
//
// The target sprite (by default the Sprite on the button's own object) takes the colour of the
// state: disabled, pressed, hovered, else default. The button owns that sprite's colour.
// A click runs every onClick action once, in order, then the C++ callback. A button that is
// not interactable (isEnabled false, or the component disabled or inactive) ignores presses.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/object.h"
#include "platform/ui/ui_action.h"
#include "platform/ui/ui_control.h"

namespace rl {

class Sprite;

enum class ButtonState { Normal, Hover, Pressed, Disabled };

struct ButtonColors {
  Color defaultColor = Color::White();
  Color hoverColor{0.9f, 0.9f, 0.9f, 1};
  Color pressedColor{0.7f, 0.7f, 0.7f, 1};
  Color disabledColor{0.5f, 0.5f, 0.5f, 1};
};

class Button : public UiControl {
 public:
  const ButtonColors& colors() const { return colors_; }
  void SetColors(const ButtonColors& colors);

  // The tinted sprite: the one set, else the Sprite on the button's own object (may be null).
  Sprite* target() const;
  void SetTarget(Sprite* sprite);

  ButtonState state() const;
  // The colour of the current state.
  Color StateColor() const;
  bool pressed() const { return pressed_; }
  bool hovered() const { return hovered_; }

  // The pointer entered (true) or left (false) the button.
  void SetHovered(bool hovered);
  // The pointer went down over the button. Returns whether the button took the press.
  bool Press();
  // The pointer went up; `over`: still over the button, which makes it a click.
  // Returns whether it clicked.
  bool Release(bool over = true);
  // A press and a release over the button (what a tap does). Returns whether it clicked.
  bool Click();

  // Adds an action run on click; `target` null: the scene's controllers.
  void AddOnClick(GameObject* target, std::string operation);
  const std::vector<UiAction>& onClick() const { return onClick_; }
  void ClearOnClick() { onClick_.clear(); }
  // Runs after the actions on each click (empty: none).
  void SetOnClickCallback(std::function<void()> callback) { callback_ = std::move(callback); }
  // Told true when the button is pressed and false when the press ends, however it ends
  // (released, cancelled by disabling): what a held control such as a pedal needs.
  void SetOnPressCallback(std::function<void(bool pressed)> callback) { pressCallback_ = std::move(callback); }

  // Control fields, plus "defaultColor", "hoverColor", "pressedColor", "disabledColor",
  // "target" (path of an object with a Sprite) and "onClick" (a list of actions).
  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  void Awake() override { ApplyColor(); }
  void OnEnable() override { ApplyColor(); }
  void OnDisable() override;
  void OnIsEnabledChanged() override;

 private:
  void ApplyColor();
  void Fire();
  void EndPress();

  ButtonColors colors_;
  Ref<Sprite> target_;
  std::vector<UiAction> onClick_;
  std::function<void()> callback_;
  std::function<void(bool)> pressCallback_;
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace rl
