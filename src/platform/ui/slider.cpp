// slider.cpp — value clamping and steps, visuals, change notification, template loading.
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_fields.h"
#include "platform/ui/widget.h"

namespace rl {

std::optional<SliderDirection> ParseSliderDirection(std::string_view name) {
  if (name == "Horizontal") return SliderDirection::Horizontal;
  if (name == "Vertical") return SliderDirection::Vertical;
  return std::nullopt;
}

// Needs at least two steps, since one would make n zero and the division invalid. With five steps
// n is 4, so 0.6 becomes 2.4, rounds to 2 and gives 0.5.
float Slider::Snap(float v) const {
  v = v >= 0 ? std::min(v, 1.f) : 0.f;  // NaN reads as 0
  if (numberOfSteps_ >= 2) {
    const float n = float(numberOfSteps_ - 1);
    v = std::round(v * n) / n;
  }
  return v;
}

void Slider::SetValue(float value, bool notify) {
  const float v = Snap(value);
  // Compares after snapping, so a drag that stays within one step redraws nothing and notifies
  // nobody.
  if (v == value_) return;
  value_ = v;
  ApplyVisuals();
  if (!notify) return;
  // Copies, so an action that edits this slider's handlers cannot disturb the run in progress; the
  // callback likewise gets this change's v, even if an action has set another value.
  auto actions = onChange_;
  auto callback = callback_;
  RunActions(std::move(actions), "slider \"" + (gameObject() ? gameObject()->name() : std::string("?")) + "\"");
  if (callback) callback(v);
}

void Slider::SetValueAt(const Vec2& f) {
  if (!interactable()) return;
  // y runs down, so a vertical slider flips it: a press a quarter of the way down gives 0.75.
  SetValue(direction_ == SliderDirection::Horizontal ? f.x : 1 - f.y);
}

void Slider::SetNumberOfSteps(int steps) {
  numberOfSteps_ = std::max(steps, 0);
  // Re-snaps the current value to the new steps, which runs onChange if it moves.
  SetValue(value_);
}

void Slider::SetDirection(SliderDirection d) {
  direction_ = d;
  ApplyVisuals();
}

void Slider::SetForeground(Sprite* sprite) {
  foreground_ = sprite;
  ApplyVisuals();
}

void Slider::SetThumb(GameObject* thumb) {
  thumb_ = thumb;
  ApplyVisuals();
}

void Slider::ApplyVisuals() {
  if (Sprite* s = foreground_.get()) s->SetFillAmount(value_);
  GameObject* t = thumb_.get();
  if (!t) return;
  // The thumb sits on the slider's centre line; its offset runs from one end to the other.
  const Widget* w = widget();
  const Vec2 size = w ? w->size() : Vec2(0);
  Vec3 p = t->transform().localPosition();
  if (direction_ == SliderDirection::Horizontal) {
    // At width 200, a value of 0.75 puts the thumb 50 right of centre.
    p.x = (value_ - 0.5f) * size.x;
  } else {
    p.y = (0.5f - value_) * size.y;
  }
  t->transform().SetLocalPosition(p);
}

void Slider::Load(const nlohmann::json& data, TemplateContext& context) {
  UiControl::Load(data, context);
  FieldReader r(data, context, *gameObject());
  r.Int("numberOfSteps", numberOfSteps_, 0, 100000);
  numberOfSteps_ = std::max(numberOfSteps_, 0);
  r.Enum("direction", direction_, ParseSliderDirection, "slider direction");
  if (r.Has("foreground")) foreground_ = r.ComponentAt<Sprite>("foreground");
  if (r.Has("thumb")) thumb_ = r.Object("thumb");
  ReadActions(r, "onChange", onChange_);
  float v = value_;
  r.Float("value", v);
  // Stored directly so that loading does not run onChange; the steps must already be read, because
  // Snap uses them.
  value_ = Snap(v);
  ApplyVisuals();
}

}  // namespace rl
