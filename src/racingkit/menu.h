// menu.h — puts the kit's pause menu in the scene: instantiates its template once.
#pragma once
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace redline::racingkit {

class Menu : public rl::Component {
 public:
  std::string menuTemplate = "RaceTrack/PauseMenu";
  rl::Ref<rl::GameObject> instance;

 protected:
  void Awake() override;
};

}  // namespace redline::racingkit
