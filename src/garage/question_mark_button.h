// question_mark_button.h — a small "?" beside a setting: a click shows the explanation panel
// with this button's text (the panel closes with its own button or Escape).
#pragma once
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rl {
class Label;
}

namespace redline {

class QuestionMarkButton : public rl::Component {
 public:
  QuestionMarkButton();
  std::string explanation;
  rl::Ref<rl::GameObject> questionParent;
  rl::Ref<rl::Label> questionLabel;

  // Shows questionParent, runs its fade and puts the explanation into questionLabel.
  void OnClick();
};

}  // namespace redline
