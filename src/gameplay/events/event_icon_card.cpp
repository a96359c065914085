#include "gameplay/events/event_icon_card.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/events/event_icon_rotator.h"
#include "platform/engine/engine.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/templates.h"
#include "platform/render/camera.h"
#include "platform/ui/panel.h"
#include "platform/ui/ui_layout.h"

namespace redline {

void EventIconCard::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader f(data, context, *gameObject());
  f.Float("height", height, -100, 100);
  f.Float("fullSizeDistance", fullSizeDistance, 0.1f, 10000);
  f.Float("minScale", minScale, 0.01f, 1);
  f.Float("fadeDistance", fadeDistance, 0, 10000);
  f.Float("maxDistance", maxDistance, 0, 10000);
  card = f.Object("card");
}

void EventIconCard::Awake() {
  if (!card.get() && gameObject()->childCount() > 0) card = gameObject()->child(0);
  Show(false);  // placed by the first late frame that has a camera
}

void EventIconCard::Start() {
  rl::GameObject* c = card.get();
  if (c && c->IsDescendantOf(gameObject())) c->SetParent(nullptr, /*worldPositionStays=*/false);
}

void EventIconCard::OnDisable() { Show(false); }

void EventIconCard::OnDestroy() {
  rl::GameObject* c = card.get();
  if (c && !c->IsDescendantOf(gameObject())) engine().Destroy(c);
}

void EventIconCard::Show(bool show) {
  rl::GameObject* c = card.get();
  if (c && c->activeSelf() != show) c->SetActive(show);
}

bool EventIconCard::Place(const rl::Vec3& cameraPosition, const rl::Mat4& viewProjection, const rl::Vec2& screen,
                          Placement& out) const {
  const rl::Vec3 at = transform().position() + rl::Vec3(0, height, 0);
  const float distance = glm::distance(cameraPosition, at);
  if (distance > maxDistance) return false;
  const rl::Vec4 clip = viewProjection * rl::Vec4(at, 1);
  if (clip.w < 0.1f) return false;  // behind the camera (or in its lens)
  const rl::Vec2 ndc(clip.x / clip.w, clip.y / clip.w);
  if (std::fabs(ndc.x) > 1.3f || std::fabs(ndc.y) > 1.3f) return false;
  out.point = {(ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y};
  // Close under a marker its icon would leave the top of the screen: keep the card's middle on it.
  out.point.y = std::clamp(out.point.y, kEdgeMargin, std::max(kEdgeMargin, screen.y - kEdgeMargin));
  out.distance = distance;
  out.scale = std::clamp(fullSizeDistance / std::max(distance, 0.01f), minScale, 1.f);
  const float fade = maxDistance > fadeDistance ? (distance - fadeDistance) / (maxDistance - fadeDistance) : 0.f;
  out.alpha = 1 - std::clamp(fade, 0.f, 1.f);
  return out.alpha > 0;
}

void EventIconCard::LateUpdate() {
  rl::GameObject* c = card.get();
  rl::GameObject* camObject = EventIconRotator::Camera();
  const rl::Camera* cam = camObject ? camObject->GetComponent<rl::Camera>() : nullptr;
  if (!c || !cam || !cam->isActiveAndEnabled()) return Show(false);
  // Behind a menu over the frozen map (pause, bet page, bank) the cards stay out of the way.
  if (engine().time().timeScale == 0) return Show(false);
  const rl::Screen& s = engine().screen();
  const float aspect = cam->AspectFor(s.width, s.height);
  const rl::Mat4 vp = cam->ProjectionMatrix(aspect) * cam->ViewMatrix();
  // The UI's reference space: 720 pixels high, as wide as the window's shape makes it.
  const rl::Vec2 screen(rl::UiLayout::kReferenceHeight * s.aspect(), rl::UiLayout::kReferenceHeight);
  Placement p;
  if (!Place(camObject->transform().position(), vp, screen, p)) return Show(false);

  // The UI lays a plain object out over its parent's rectangle shifted by its local x, y: undo those
  // of any objects above the card.
  std::vector<const rl::GameObject*> chain;
  for (const rl::GameObject* o = c->parent(); o; o = o->parent()) chain.push_back(o);
  rl::Vec2 min(0), size = screen, scale(1);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const rl::Vec3& lp = (*it)->transform().localPosition();
    const rl::Vec3& ls = (*it)->transform().localScale();
    const rl::Vec2 local(ls.x, ls.y);
    const rl::Vec2 centre = min + size * 0.5f + rl::Vec2(lp.x, lp.y) * scale;
    size *= local;
    min = centre - size * 0.5f;
    scale *= local;
  }
  const rl::Vec2 safeScale(std::fabs(scale.x) > 1e-4f ? scale.x : 1.f, std::fabs(scale.y) > 1e-4f ? scale.y : 1.f);
  const rl::Vec2 offset = (p.point - (min + size * 0.5f)) / safeScale;
  c->transform().SetLocalPosition({offset.x, offset.y, 0});
  c->transform().SetLocalRotation(rl::IdentityQuat());
  c->transform().SetLocalScale({p.scale / safeScale.x, p.scale / safeScale.y, 1});
  if (auto* panel = c->GetComponent<rl::Panel>()) panel->SetAlpha(p.alpha);
  Show(true);
}

}  // namespace redline
