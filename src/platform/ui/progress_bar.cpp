// progress_bar.cpp — value and fill of a progress bar.
#include "platform/ui/progress_bar.h"

#include <algorithm>

#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/ui/sprite.h"

namespace rl {

void ProgressBar::SetValue(float value) {
  value_ = value >= 0 ? std::min(value, 1.f) : 0.f;  // NaN reads as 0
  Apply();
}

// Looked up on each call and not stored, so a Sprite added to the object later is still found.
Sprite* ProgressBar::foreground() const {
  if (Sprite* s = foreground_.get()) return s;
  return gameObject() ? gameObject()->GetComponent<Sprite>() : nullptr;
}

void ProgressBar::SetForeground(Sprite* sprite) {
  foreground_ = sprite;
  Apply();
}

void ProgressBar::Apply() {
  if (Sprite* s = foreground()) s->SetFillAmount(value_);
}

void ProgressBar::Load(const nlohmann::json& data, TemplateContext& context) {
  FieldReader r(data, context, *gameObject());
  // The foreground comes before the value, so that SetValue fills the newly chosen sprite.
  // SetValue runs even when no value was read, which applies the current one to it.
  if (r.Has("foreground")) foreground_ = r.ComponentAt<Sprite>("foreground");
  float v = value_;
  r.Float("value", v);
  SetValue(v);
  r.EnabledFlag(*this);
}

}  // namespace rl
