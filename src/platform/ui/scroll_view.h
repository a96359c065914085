// scroll_view.h — a control that scrolls a content object inside its rectangle and can centre
// one of the content's children (a car list, a map list).
//
// The content is an object under the scroll view (usually its child) whose children are the
// items. Scrolling moves the content's offset along the allowed axes. Positions are worked
// out in the 1280x720 reference layout; for items anchored to the content's centre (the usual
// list) the result is the same in every window.
//
// Template fields: {"type": "ScrollView", "content": "path/in/template" (required),
//   "horizontal": true, "vertical": false, "centerOnRelease": false} and UiControl's.
#pragma once
#include <functional>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/ui/ui_control.h"

namespace rl {

class ScrollView : public UiControl {
 public:
  GameObject* content() const { return content_.get(); }
  void SetContent(GameObject* content) { content_ = content; }

  bool horizontal() const { return horizontal_; }
  bool vertical() const { return vertical_; }
  // Which axes the content moves along.
  void SetMovement(bool horizontal, bool vertical);

  // Moves the content (along the allowed axes) so that `child`, a child of the content, has
  // its centre on the view's centre. Returns false (and moves nothing) for any other object.
  bool CenterOn(GameObject* child);
  // Centres on the active child of the content nearest the view's centre; returns it or null.
  GameObject* CenterOnNearest();
  // The child last centred on (null until then, or once it is gone).
  GameObject* centeredObject() const { return centered_.get(); }
  // Called with the child after each centring.
  void SetOnCenterCallback(std::function<void(GameObject*)> callback) { onCenter_ = std::move(callback); }

  // Moves the content by a pointer drag of `delta` reference pixels (x right, y down), along
  // the allowed axes. Ignored when not interactable.
  void Drag(const Vec2& delta);
  // The drag ended: with centerOnRelease, centres on the nearest child.
  void EndDrag();
  // True from a drag's first move until it ends.
  bool dragging() const { return dragging_; }
  bool centerOnRelease() const { return centerOnRelease_; }
  void SetCenterOnRelease(bool on) { centerOnRelease_ = on; }

  // Control fields, plus "content" (path), "horizontal", "vertical", "centerOnRelease".
  void Load(const nlohmann::json& data, TemplateContext& context) override;

 private:
  // Moves the content by `delta` reference pixels along the allowed axes.
  void MoveContent(Vec2 delta);
  Vec2 Allowed(Vec2 v) const { return {horizontal_ ? v.x : 0.f, vertical_ ? v.y : 0.f}; }

  Ref<GameObject> content_;
  Ref<GameObject> centered_;
  std::function<void(GameObject*)> onCenter_;
  bool horizontal_ = true;
  bool vertical_ = false;
  bool centerOnRelease_ = false;
  bool dragging_ = false;
};

}  // namespace rl
