// toggle.cpp — the kit's on/off button and its image hit test.
#include "racingkit/toggle.h"

#include "platform/engine/engine.h"
#include "platform/render/texture.h"
#include "platform/engine/field_reader.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_atlas.h"

namespace redline::racingkit {

// Keeps an on/off state that a click flips, shows or hides one object to match, and reports
// changes to a callback. Clicks and callers meet in SetIsOn, which ignores a value that is already
// set. Separately, AcceptsHit filters presses by asking ImageAlphaAt for the opacity under the
// point.
void Toggle::Awake() {
  rl::Button::Awake();
  rl::Ref<rl::Component> self(this);
  SetOnClickCallback([self] {
    if (auto* t = static_cast<Toggle*>(self.get())) t->SetIsOn(!t->isOn());
  });
  // Applied directly, because SetIsOn(isOn_) would return early and leave the graphic unmatched to
  // a loaded state.
  if (rl::GameObject* g = graphic.get()) g->SetActive(isOn_);
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn_) return;
  // Stored before the callback runs, so a callback that reads isOn() sees the new value.
  isOn_ = on;
  if (rl::GameObject* g = graphic.get()) g->SetActive(on);
  if (notify && onValueChanged_) onValueChanged_(on);
}

std::optional<float> Toggle::ImageAlphaAt(const rl::Vec2& f) const {
  const rl::Sprite* image = target();
  if (!image) return std::nullopt;
  const std::string& name = image->spriteName();
  if (rl::SpriteAtlas::IsPlain(name)) return 1.f;
  // Built-in shapes: solid inside their edge.
  if (auto d = rl::SpriteAtlas::Distance(name, {f.x * 2 - 1, f.y * 2 - 1})) return *d <= 0 ? 1.f : 0.f;
  auto texture = engine().resources().Load<rl::Texture>(name);
  if (!texture || texture->pixels().empty()) return std::nullopt;
  // The vertical fraction is flipped for the texture: f.y = 0.25 samples at 0.75.
  return texture->Sample(f.x, 1.f - f.y).a;
}

bool Toggle::AcceptsHit(const rl::Vec2& f) const {
  if (alphaHitTestMinimumThreshold <= 0) return true;
  const std::optional<float> a = ImageAlphaAt(f);
  // An unreadable image accepts the press. The comparison is strict: at threshold 0.5 an alpha of
  // exactly 0.5 is refused.
  return !a || *a > alphaHitTestMinimumThreshold;
}

void Toggle::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::Button::Load(data, context);
  rl::FieldReader r(data, context, *gameObject());
  r.Bool("isOn", isOn_);
  if (r.Has("graphic")) graphic = r.Object("graphic");
}

}  // namespace redline::racingkit
