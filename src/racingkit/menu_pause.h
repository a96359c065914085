// menu_pause.h — pausing the race from the kit's pause toggle.
//
// It follows the Toggle on its object: switched on while not paused it keeps the time scale and
// the listener's volume and sets both to 0; switched off while paused it gives them back. Its
// image takes presses only where it is solid (alpha above 0.1); at start, an image that cannot
// be read is logged and the whole rectangle takes presses.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline::racingkit {

class Toggle;

class MenuPause : public rl::Component {
 public:
  bool paused() const { return paused_; }
  // The toggle's state: on pauses, off resumes.
  void OnMenuStatusChange(bool on);
  // Resumes (the toggle switched off).
  void Close();
  Toggle* toggle() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool paused_ = false;
  float timeScale_ = 1;
  float volume_ = 1;
};

}  // namespace redline::racingkit
