// menu.cpp — the pause menu, made once.
#include "racingkit/menu.h"

#include "platform/engine/log.h"
#include "platform/engine/templates.h"

namespace redline::racingkit {

void Menu::Awake() {
  if (instance) return;
  instance = rl::Instantiate(menuTemplate, nullptr);
  if (!instance) rl::LogError("race: no pause menu template \"" + menuTemplate + "\"");
}

}  // namespace redline::racingkit
