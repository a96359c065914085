// scroll_view.cpp — dragging and centring the content of a scroll view.
#include "platform/ui/scroll_view.h"

#include <limits>

#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/ui_layout.h"

namespace rl {

void ScrollView::SetMovement(bool horizontal, bool vertical) {
  horizontal_ = horizontal;
  vertical_ = vertical;
}

void ScrollView::MoveContent(Vec2 delta) {
  GameObject* content = content_.get();
  if (!content) return;
  delta = Allowed(delta);
  // The content's offset is in its parent's units.
  const Vec2 k = content->parent() ? UiLayout().ScaleOf(*content->parent()) : Vec2(1);
  Vec3 p = content->transform().localPosition();
  // The delta is in reference pixels, so it is divided by the parent's scale: 30 pixels under a
  // scale of 0.5 change the offset by 60. An axis scaled to zero stays put, avoiding a division by
  // zero.
  if (k.x != 0) p.x += delta.x / k.x;
  if (k.y != 0) p.y += delta.y / k.y;
  content->transform().SetLocalPosition(p);
}

bool ScrollView::CenterOn(GameObject* child) {
  GameObject* content = content_.get();
  if (!child || !content || child->parent() != content) {
    LogWarning("scroll view \"" + gameObject()->name() + "\": CenterOn needs a child of its content");
    return false;
  }
  const UiLayout layout;
  const Vec2 viewCenter = layout.ReferenceRect(*gameObject()).center();
  const Vec2 childCenter = layout.ReferenceRect(*child).center();
  // With the view's centre at x 640 and the child's at 700, the content moves by -60. An axis that
  // is not allowed keeps its offset.
  MoveContent(viewCenter - childCenter);
  centered_ = child;
  // Calling a copy lets the callback install another one without destroying the function that is
  // running.
  if (auto callback = onCenter_) callback(child);
  return true;
}

GameObject* ScrollView::CenterOnNearest() {
  GameObject* content = content_.get();
  if (!content) return nullptr;
  const UiLayout layout;
  const Vec2 viewCenter = layout.ReferenceRect(*gameObject()).center();
  GameObject* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (auto& c : content->children()) {
    if (c->destroyed() || !c->activeSelf()) continue;
    // Distance counts along the allowed axes only, the ones centring can correct. In a horizontal
    // list a child's vertical offset has no effect, and the earlier child wins a tie.
    const Vec2 d = Allowed(layout.ReferenceRect(*c).center() - viewCenter);
    const float dist = glm::dot(d, d);
    if (dist < best) {
      best = dist;
      nearest = c.get();
    }
  }
  if (nearest) CenterOn(nearest);
  return nearest;
}

void ScrollView::Drag(const Vec2& delta) {
  if (!interactable()) return;
  dragging_ = true;
  MoveContent(delta);
}

void ScrollView::EndDrag() {
  // Cleared before the interactable check, so a view disabled in the middle of a drag does not
  // stay marked as dragging.
  dragging_ = false;
  if (centerOnRelease_ && interactable()) CenterOnNearest();
}

void ScrollView::Load(const nlohmann::json& data, TemplateContext& context) {
  UiControl::Load(data, context);
  FieldReader r(data, context, *gameObject());
  content_ = r.Object("content", Need::Required);
  r.Bool("horizontal", horizontal_);
  r.Bool("vertical", vertical_);
  r.Bool("centerOnRelease", centerOnRelease_);
}

}  // namespace rl
