// slider.h — a control holding a value 0..1 that the player drags, shown by a filled sprite
// and an optional thumb.
//
// SetValue clamps to 0..1 and, with steps, snaps to the nearest of `numberOfSteps` evenly
// spaced values (0 and 1 included). When the value changes, the foreground sprite's fill and
// the thumb follow, and the onChange actions and callback run (unless told not to notify).
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/ui/ui_action.h"
#include "platform/ui/ui_control.h"

namespace rl {

class Sprite;

enum class SliderDirection { Horizontal, Vertical };  // value 0 at the left / at the bottom
std::optional<SliderDirection> ParseSliderDirection(std::string_view name);

class Slider : public UiControl {
 public:
  float value() const { return value_; }
  // Sets the value (clamped, snapped to steps). With `notify`, a change runs onChange.
  void SetValue(float value, bool notify = true);
  // Sets the value from a point given as fractions of the slider's rectangle (x right,
  // y down), as a press or drag at that point would. Ignored when not interactable.
  void SetValueAt(const Vec2& fractionInRect);

  // 0 or 1: continuous; 2 or more: that many allowed values.
  int numberOfSteps() const { return numberOfSteps_; }
  void SetNumberOfSteps(int steps);

  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection d);

  // The sprite whose fill shows the value (may be null).
  Sprite* foreground() const { return foreground_.get(); }
  void SetForeground(Sprite* sprite);
  // An object placed along the slider at the value (its offset is set), usually a child.
  GameObject* thumb() const { return thumb_.get(); }
  void SetThumb(GameObject* thumb);

  void AddOnChange(GameObject* target, std::string operation) { onChange_.emplace_back(target, std::move(operation)); }
  const std::vector<UiAction>& onChange() const { return onChange_; }
  // Called with the new value (0..1) after the actions on each change.
  void SetOnChangeCallback(std::function<void(float)> callback) { callback_ = std::move(callback); }

  // Control fields, plus "value", "numberOfSteps", "direction" ("Horizontal", "Vertical"),
  // "foreground" (path of an object with a Sprite), "thumb" (path) and "onChange" (actions).
  void Load(const nlohmann::json& data, TemplateContext& context) override;

 private:
  float Snap(float value) const;
  void ApplyVisuals();

  float value_ = 0;
  int numberOfSteps_ = 0;
  SliderDirection direction_ = SliderDirection::Horizontal;
  Ref<Sprite> foreground_;
  Ref<GameObject> thumb_;
  std::vector<UiAction> onChange_;
  std::function<void(float)> callback_;
};

}  // namespace rl
