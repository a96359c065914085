// ui_control.h — the base of widgets the player interacts with (buttons, sliders, scroll views).
//
// A control sits on an object that has a Widget (a Sprite, a Panel, ...): the widget gives its
// rectangle, visibility and draw order, and the control reacts to presses and drags. The
// pointer reaches a control through UiLayout::HitTest.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace rl {

class Widget;

class UiControl : public Component {
 public:
  // The control's own enabled state (a disabled button is drawn greyed and ignores clicks).
  bool isEnabled() const { return isEnabled_; }
  void SetIsEnabled(bool enabled);

  // Enabled, and the component enabled and active in the hierarchy.
  bool interactable() const { return isEnabled_ && isActiveAndEnabled(); }

  // The widget on the control's object, or null.
  Widget* widget() const;

  // Whether a press at this point of the control's rectangle (fractions, 0, 0 top-left) is
  // the control's; a control that is not a full rectangle (a round icon) says no outside its
  // shape, and the press goes to what lies below. Every point by default.
  virtual bool AcceptsHit(const Vec2& fractionInRect) const { return true; }

  // Control fields: "isEnabled", "enabled".
  void Load(const nlohmann::json& data, TemplateContext& context) override;

 protected:
  // Called after isEnabled changed.
  virtual void OnIsEnabledChanged() {}

 private:
  bool isEnabled_ = true;
};

}  // namespace rl
