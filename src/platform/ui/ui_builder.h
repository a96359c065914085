// ui_builder.h — making widgets in code: panels, coloured boxes, texts, captioned buttons,
// full-screen blockers and faders, placed in the 1280x720 reference space (y down) and anchored
// to a point of the parent (anchor.h): the offset places the widget's matching point, so a
// widget anchored bottom-right with offset (-40, -40) sits 40 px in from both edges.
//
// The game's screen builders wrap these with their own colours and button actions.
#pragma once
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/math.h"
#include "platform/ui/anchor.h"

namespace rl {

class Button;
class GameObject;
class Label;
class Scene;
class Sprite;

namespace ui_build {

// A stretched, transparent container.
GameObject* Panel(Scene& scene, const std::string& name, GameObject* parent, bool active = true);
// A coloured rectangle showing `sprite` ("white": plain).
Sprite* Box(Scene& scene, const std::string& name, GameObject* parent, Anchor anchor, Vec2 offset, Vec2 size,
            Color color, const std::string& sprite = "white");
Label* Text(Scene& scene, const std::string& name, GameObject* parent, Anchor anchor, Vec2 offset, Vec2 size,
            const std::string& text, float fontSize, Color color);
// A rounded button of `color` with a caption, lighter when hovered, darker when pressed, dim
// when disabled; no click actions yet.
Button* CaptionedButton(Scene& scene, const std::string& name, GameObject* parent, Anchor anchor, Vec2 offset,
                        Vec2 size, const std::string& caption, Color color, Color captionColor);
// A full-screen shade that takes every press behind a modal panel, so nothing under it is hit.
Sprite* Blocker(Scene& scene, const std::string& name, GameObject* parent, Color color);
// A full-screen black panel whose alpha tweens from `from` to `to` over `seconds` when it is
// replayed; a fader that ends transparent hides itself so it never blocks the screen.
GameObject* Fader(Scene& scene, const std::string& name, GameObject* parent, float from, float to, float seconds);

}  // namespace ui_build
}  // namespace rl
