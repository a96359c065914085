// ui_components.h — registers the UI widget, control and tween components with the template
// registry, so that template files can carry UI ("type": "Button", "type": "TweenAlpha", ...).
//
// Call once at start-up, before any template is read. Type names are the class names:
// Widget, Panel, Label, Sprite, Button, Slider, ProgressBar, ScrollView, TweenAlpha,
// TweenPosition, TweenScale, TweenRotation, TweenColor.
#pragma once

namespace rl {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);
void RegisterUiComponents();  // into ComponentRegistry::Get()

}  // namespace rl
