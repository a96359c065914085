// map_popup.h — how the full map's info panels open: moved to the cursor that was pressed, the
// first child shrunk to 0.1 and grown back by its scale tween while its alpha tween fades it in.
#pragma once
#include "platform/engine/game_object.h"

namespace redline {

// Opens `popup` at `at`'s local position (`at` may be the popup itself: it stays where it is).
void OpenMapPopup(rl::GameObject& popup, const rl::GameObject& at);

}  // namespace redline
