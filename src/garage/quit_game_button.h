// quit_game_button.h — on a button that ends the game: a click quits.
#pragma once
#include "platform/engine/component.h"

namespace redline {

class QuitGameButton : public rl::Component {
 public:
  QuitGameButton();
  void OnClick();
};

}  // namespace redline
