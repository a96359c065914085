/*
 * Quits the engine when the button's exposed OnClick operation is called.
 */
#include "garage/quit_game_button.h"

#include "platform/engine/engine.h"

namespace redline {

QuitGameButton::QuitGameButton() { ExposeAll(this, {{"OnClick", &QuitGameButton::OnClick}}); }

void QuitGameButton::OnClick() { engine().Quit(); }

}  // namespace redline
