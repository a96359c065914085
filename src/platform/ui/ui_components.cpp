// ui_components.cpp — the UI component types by template name.
#include "platform/ui/ui_components.h"

#include "platform/engine/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_color.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/tween_rotation.h"
#include "platform/ui/tween_scale.h"
#include "platform/ui/widget.h"

namespace rl {

// Each string is the name a template's "type" is matched against, and it is written out by hand:
// renaming a class leaves templates working, while changing a string breaks those that use it. A
// new UI component needs its own line here. The shared bases UiTweener and UiControl are not
// registered.
void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<Widget>("Widget");
  registry.Register<Panel>("Panel");
  registry.Register<Label>("Label");
  registry.Register<Sprite>("Sprite");
  registry.Register<Button>("Button");
  registry.Register<Slider>("Slider");
  registry.Register<ProgressBar>("ProgressBar");
  registry.Register<ScrollView>("ScrollView");
  registry.Register<TweenAlpha>("TweenAlpha");
  registry.Register<TweenPosition>("TweenPosition");
  registry.Register<TweenScale>("TweenScale");
  registry.Register<TweenRotation>("TweenRotation");
  registry.Register<TweenColor>("TweenColor");
}

// Fills the registry returned by ComponentRegistry::Get(); the other overload takes one of the
// caller's choosing.
void RegisterUiComponents() { RegisterUiComponents(ComponentRegistry::Get()); }

}  // namespace rl
