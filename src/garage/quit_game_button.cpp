/*
 * Ends the game through the engine when the exposed OnClick runs.
 */
#include "garage/quit_game_button.h"

#include "platform/engine/engine.h"

namespace redline {

void QuitGameButton::Awake() {
  Expose("OnClick", [this] { OnClick(); });
}

void QuitGameButton::OnClick() { engine().Quit(); }

}  // namespace redline
