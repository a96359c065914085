// ui_layout.cpp — frames of objects, the draw-order walk and hit testing.
#include "platform/ui/ui_layout.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/panel.h"
#include "platform/ui/ui_control.h"
#include "platform/ui/widget.h"

namespace rl {
namespace {

// An object without a widget sorts at depth 0, so a plain container draws above siblings of
// negative depth and below those of positive depth.
int DepthOf(const GameObject& o) {
  const Widget* w = o.GetComponent<Widget>();
  return w ? w->depth() : 0;
}

// Objects in draw order: by depth, lowest first, equal depths as given.
std::vector<const GameObject*> SortedByDepth(std::vector<const GameObject*> objects) {
  // The sort must be stable: siblings of equal depth would otherwise be free to swap places.
  std::stable_sort(objects.begin(), objects.end(),
                   [](const GameObject* a, const GameObject* b) { return DepthOf(*a) < DepthOf(*b); });
  return objects;
}

}  // namespace

// The window is held to at least 1x1, so scale_ stays above zero and rootSize() and ToReference()
// can divide by it.
UiLayout::UiLayout(const Vec2& windowPixels, UiScaleMode mode) : window_(glm::max(windowPixels, Vec2(1))), mode_(mode) {
  const float byHeight = window_.y / kReferenceHeight;
  const float byWidth = window_.x / kReferenceWidth;
  // For a 1000x720 window byHeight is 1 and byWidth 0.78125: MatchHeight keeps 1 and a root of
  // 1000x720, Fit takes 0.78125 and a root of 1280x921.6.
  scale_ = mode == UiScaleMode::Fit ? std::min(byHeight, byWidth) : byHeight;
}

UiLayout::Frame UiLayout::ChildFrame(const Frame& parent, const GameObject& object) {
  const Widget* w = object.GetComponent<Widget>();
  const Vec3& lp = object.transform().localPosition();
  const Vec3& ls = object.transform().localScale();
  const Vec2 localScale(ls.x, ls.y);
  // The offset takes the parent's scale only, so scaling an object does not move its own anchor
  // point.
  const Vec2 offset = Vec2(lp.x, lp.y) * parent.scale;
  Frame f;
  f.scale = parent.scale * localScale;
  if (!w || w->stretch()) {
    const Vec2 pivot = w ? w->pivot() : Vec2(0.5f);
    // The parent's rectangle already carries the parent's scale, so only the local scale is
    // applied here. With a 1280x720 parent at 0, 0, pivot 0.5 and scale 0.5, the size is 640x360
    // and the corner 320, 180.
    const Vec2 size = parent.rect.size * localScale;
    const Vec2 at = parent.rect.min + pivot * parent.rect.size + offset;
    f.rect = {at - pivot * size, size};
  } else {
    // A widget's own size is unscaled, so it takes the whole accumulated scale. Size 200x100 at
    // scale 2, with anchor fraction and pivot both 1, 1 and offset -40, -40 in a 1280x720 root,
    // gives 400x200 with its corner at 840, 480.
    const Vec2 size = w->size() * f.scale;
    const Vec2 at = parent.rect.min + AnchorFraction(w->anchor()) * parent.rect.size + offset;
    f.rect = {at - w->pivot() * size, size};
  }
  return f;
}

UiLayout::Frame UiLayout::FrameOf(const GameObject& object) const {
  std::vector<const GameObject*> chain;
  // Collected from the object up to its root, then applied in reverse, since each frame is
  // computed from its parent's. Active state is not looked at, so hidden objects have a frame too.
  for (const GameObject* o = &object; o; o = o->parent()) chain.push_back(o);
  Frame f = RootFrame();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) f = ChildFrame(f, **it);
  return f;
}

UiRect UiLayout::ReferenceRect(const GameObject& object) const { return FrameOf(object).rect; }

Vec2 UiLayout::ScaleOf(const GameObject& object) const { return FrameOf(object).scale; }

Vec2 UiLayout::FractionInRect(const GameObject& object, const Vec2& screenPoint) const {
  const UiRect r = ReferenceRect(object);
  const Vec2 p = ToReference(screenPoint);
  return {r.size.x != 0 ? (p.x - r.min.x) / r.size.x : 0.f, r.size.y != 0 ? (p.y - r.min.y) / r.size.y : 0.f};
}

// panelAlpha is passed by value, so a panel fades its own subtree and not its siblings.
void UiLayout::Walk(const GameObject& object, const Frame& parent, float panelAlpha, std::vector<UiDrawItem>& out) {
  if (object.destroyed() || !object.activeSelf()) return;
  const Frame f = ChildFrame(parent, object);
  if (Widget* w = object.GetComponent<Widget>()) {
    const float drawn = panelAlpha * w->alpha();
    // A disabled widget drops only itself and its children are still walked, whereas an inactive
    // object ends the walk of its subtree.
    if (w->isActiveAndEnabled() && drawn > 0) out.push_back({w, f.rect, drawn});
  }
  // Only a Panel's alpha reaches the children; the alpha of another widget stays its own. Panels
  // of 0.5 inside 0.5 pass on 0.25.
  if (const Panel* p = object.GetComponent<Panel>()) panelAlpha *= p->alpha();
  if (panelAlpha <= 0) return;  // nothing below can show
  std::vector<const GameObject*> children;
  children.reserve(object.childCount());
  for (auto& c : object.children()) children.push_back(c.get());
  for (const GameObject* c : SortedByDepth(std::move(children))) Walk(*c, f, panelAlpha, out);
}

std::vector<UiDrawItem> UiLayout::DrawOrder(const std::vector<const Scene*>& scenes) const {
  std::vector<const GameObject*> roots;
  for (const Scene* s : scenes)
    if (s)
      for (auto& r : s->roots()) roots.push_back(r.get());
  std::vector<UiDrawItem> out;
  const Frame root = RootFrame();
  for (const GameObject* r : SortedByDepth(std::move(roots))) Walk(*r, root, 1.f, out);
  return out;
}

std::vector<UiDrawItem> UiLayout::DrawOrder(Engine& engine) const {
  // With equal root depths the persistent scene draws on top because it is listed second. A null
  // active scene is passed over.
  return DrawOrder({engine.activeScene(), &engine.persistentScene()});
}

UiControl* UiLayout::HitTest(const std::vector<const Scene*>& scenes, const Vec2& screenPoint) const {
  const Vec2 p = ToReference(screenPoint);
  const std::vector<UiDrawItem> items = DrawOrder(scenes);
  // Walks the draw list from front to back, so what is not drawn, such as a widget faded to 0,
  // cannot be hit.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->rect.Contains(p)) continue;
    const Vec2 f{it->rect.size.x != 0 ? (p.x - it->rect.min.x) / it->rect.size.x : 0.f,
                 it->rect.size.y != 0 ? (p.y - it->rect.min.y) / it->rect.size.y : 0.f};
    // A control that is disabled or refuses the point does not stop the search, so the press can
    // reach a control further down.
    for (auto& c : it->widget->gameObject()->components())
      if (auto* control = dynamic_cast<UiControl*>(c.get());
          control && control->interactable() && control->AcceptsHit(f))
        return control;
  }
  return nullptr;
}

UiControl* UiLayout::HitTest(Engine& engine, const Vec2& screenPoint) const {
  return HitTest({engine.activeScene(), &engine.persistentScene()}, screenPoint);
}

}  // namespace rl
