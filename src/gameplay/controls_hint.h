// controls_hint.h — the first drive's hint: a short panel at the top of the map's screen naming
// the driving controls of the input in use (keys, gamepad or touch; it follows a change), shown
// on every drive until the player dismisses it with GOT IT, and never again after that (the
// stored "ControlsHintDismissed").
#pragma once
#include <functional>
#include <string>

#include "controls/input_in_use.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rl {
class Label;
}

namespace redline {

class ControlsHint : public rl::Component {
 public:
  rl::Ref<rl::GameObject> panel;  // shown until dismissed
  rl::Ref<rl::Label> label;       // the controls of the input in use
  // True while something of the map's own takes the top of the screen (an event's panels and
  // dashboards): the hint steps aside until it is gone, without being dismissed.
  std::function<bool()> covered;

  // The controls of one kind of input, as the hint writes them.
  static std::string TextFor(InputKind kind);
  // GOT IT: hidden now and on every later drive.
  void Dismiss();
  InputKind shownKind() const { return shown_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  InputKind shown_ = InputKind::Keys;
  bool written_ = false;
  bool dismissed_ = false;
};

}  // namespace redline
