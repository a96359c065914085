// menu_pause.cpp — the pause itself: time and sound stopped and given back.
#include "racingkit/menu_pause.h"

#include "platform/audio/audio_listener.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "racingkit/toggle.h"

namespace redline::racingkit {

// Pausing follows the toggle on the same object: its change callback stores time scale and volume
// and zeroes them, or puts them back. A flag makes repeated calls harmless, so closing and
// destruction can both ask for a resume at any time.
Toggle* MenuPause::toggle() const { return gameObject()->GetComponent<Toggle>(); }

void MenuPause::Awake() {
  // The callback holds a reference checked on each call, not a bare pointer to this component.
  rl::Ref<rl::Component> self(this);
  if (Toggle* t = toggle())
    t->SetOnValueChanged([self](bool on) {
      if (auto* m = static_cast<MenuPause*>(self.get())) m->OnMenuStatusChange(on);
    });
}

void MenuPause::Start() {
  Toggle* t = toggle();
  if (!t || !t->ImageAlphaAt({0.5f, 0.5f})) {
    rl::LogError("MenuPause on \"" + gameObject()->name() +
                 "\" needs an image with a readable texture to take presses only where it is solid");
    return;
  }
  t->alphaHitTestMinimumThreshold = 0.1f;
}

void MenuPause::OnMenuStatusChange(bool on) {
  rl::Time& time = engine().time();
  // Without the flag, a second "on" would store the zeros as the values to give back.
  if (on && !paused_) {
    timeScale_ = time.timeScale;
    volume_ = rl::AudioListener::volume();
    time.timeScale = 0;
    rl::AudioListener::SetVolume(0);
    paused_ = true;
  } else if (!on && paused_) {
    time.timeScale = timeScale_;
    rl::AudioListener::SetVolume(volume_);
    paused_ = false;
  }
}

void MenuPause::Close() {
  if (Toggle* t = toggle()) t->SetIsOn(false);
  // Called directly as well, so that the game resumes even without a toggle; if the callback has
  // already resumed it, this does nothing.
  OnMenuStatusChange(false);
}

// Leaving the scene while paused must not leave the game silent and stopped.
void MenuPause::OnDestroy() { OnMenuStatusChange(false); }

}  // namespace redline::racingkit
