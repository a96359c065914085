/*
 * A click shows the explanation panel, starts its fade and fills its label; without a panel it
 * does nothing.
 */
#include "garage/question_mark_button.h"

#include "core/the_manager.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"

namespace redline {

QuestionMarkButton::QuestionMarkButton() { ExposeAll(this, {{"OnClick", &QuestionMarkButton::OnClick}}); }

void QuestionMarkButton::OnClick() {
  rl::GameObject* panel = questionParent.get();
  if (!panel) return;
  // Cleared before activation, so the panel doesn't appear opaque before its fade.
  if (auto* w = panel->GetComponent<rl::Widget>()) w->SetAlpha(0);
  panel->SetActive(true);
  TheManager::AlphaTweener(panel);
  if (rl::Label* l = questionLabel.get()) l->SetText(explanation);
}

}  // namespace redline
