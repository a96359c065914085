// ui_control.cpp — enabled state and widget look-up shared by the controls.
#include "platform/ui/ui_control.h"

#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widget.h"

namespace rl {

void UiControl::SetIsEnabled(bool enabled) {
  if (isEnabled_ == enabled) return;
  // Stored before the hook runs, so overrides already see the new value.
  isEnabled_ = enabled;
  OnIsEnabledChanged();
}

Widget* UiControl::widget() const { return gameObject() ? gameObject()->GetComponent<Widget>() : nullptr; }

void UiControl::Load(const nlohmann::json& data, TemplateContext& context) {
  FieldReader r(data, context, *gameObject());
  // Starts from the current value and goes through the setter, so OnIsEnabledChanged runs only if
  // loading really changes it.
  bool e = isEnabled_;
  r.Bool("isEnabled", e);
  SetIsEnabled(e);
  r.EnabledFlag(*this);
}

}  // namespace rl
