// widget.cpp — widget fields, drawn opacity and template loading.
#include "platform/ui/widget.h"

#include <algorithm>

#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/ui/panel.h"

namespace rl {

// Combines a widget's own opacity with that of the panels above it and keeps its offset in the
// object's transform. The offset has no field of its own: it is x and y of the local position, so
// moving the object changes it as well. Load goes through the same setters for alpha and offset.
void Widget::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.f, 1.f); }

void Widget::SetAnchor(Anchor anchor, const Vec2& offset) {
  anchor_ = anchor;
  SetOffset(offset);
}

Vec2 Widget::offset() const {
  const Vec3& p = transform().localPosition();
  return {p.x, p.y};
}

void Widget::SetOffset(const Vec2& offset) {
  const Vec3& p = transform().localPosition();
  transform().SetLocalPosition({offset.x, offset.y, p.z});
}

float Widget::DrawnAlpha() const {
  float a = alpha_;
  // Starts at the parent, so a Panel on the widget's own object does not count, and stops once the
  // product is 0. An alpha of 0.8 under two panels at 0.5 gives 0.2.
  for (const GameObject* o = gameObject() ? gameObject()->parent() : nullptr; o && a > 0; o = o->parent())
    if (const Panel* p = o->GetComponent<Panel>()) a *= p->alpha();
  return a;
}

Color Widget::DrawnColor() const {
  Color c = color_;
  c.a *= DrawnAlpha();
  return c;
}

bool Widget::IsVisible() const { return isActiveAndEnabled() && DrawnAlpha() > 0; }

void Widget::Load(const nlohmann::json& data, TemplateContext& context) {
  FieldReader r(data, context, *gameObject());
  r.Color("color", color_);
  float a = alpha_;
  r.Float("alpha", a);
  SetAlpha(a);
  r.Int("depth", depth_);
  r.Vec2("size", size_);
  r.Enum("anchor", anchor_, ParseAnchor, "anchor");
  if (r.Has("offset")) {
    Vec2 o = offset();
    r.Vec2("offset", o);
    SetOffset(o);
  }
  r.Vec2("pivot", pivot_);
  r.Bool("stretch", stretch_);
  r.EnabledFlag(*this);
}

}  // namespace rl
