/*
 * Lets directions and a confirm key work buttons, sliders and drag controls, with a four-bar frame
 * around the highlighted one. Update takes one step of input: it drops a highlight that can no
 * longer be reached, then serves a held drag control, the idle case, the first press, confirm, and
 * sideways steps, and last moves the highlight. Moving goes through ReachableControls for the
 * candidates, Pick for the choice and Focus for the change. The highlight, the hold and the
 * settling countdown persist between calls, and Clear resets them together.
 */
#include "platform/ui/menu_navigator.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/drag_control.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"

namespace rl {

namespace {

constexpr int kFrameDepth = 30000;  // above every screen

bool Navigable(const UiControl* c) {
  return dynamic_cast<const Button*>(c) || dynamic_cast<const Slider*>(c) || dynamic_cast<const DragControl*>(c);
}

UiControl* ControlOf(const Widget& widget) {
  // Controls that are not interactable are passed over, so to the callers a disabled button is the
  // same as no control.
  for (auto& c : widget.gameObject()->components())
    if (auto* control = dynamic_cast<UiControl*>(c.get()); control && control->interactable()) return control;
  return nullptr;
}

// The main button among the reachable controls: the largest (the first drawn among equals).
std::optional<size_t> MainButton(const std::vector<MenuNavigator::Reachable>& reachable) {
  std::optional<size_t> best;
  float bestArea = -1;
  for (size_t i = 0; i < reachable.size(); ++i) {
    const float area = reachable[i].rect.size.x * reachable[i].rect.size.y;
    // The strict comparison keeps the first of equal areas. Sliders and drag controls are not
    // candidates, so callers may cast the result to Button.
    if (dynamic_cast<Button*>(reachable[i].control) && area > bestArea) best = i, bestArea = area;
  }
  return best;
}

}  // namespace

std::optional<size_t> MenuNavigator::Pick(const std::vector<UiRect>& rects, size_t from, NavMove move) {
  if (from >= rects.size() || move == NavMove::None) return std::nullopt;
  const Vec2 start = rects[from].center();
  std::optional<size_t> best;
  float bestScore = 0;
  for (size_t i = 0; i < rects.size(); ++i) {
    if (i == from) continue;
    const Vec2 d = rects[i].center() - start;
    float along = 0, across = 0;
    switch (move) {
      case NavMove::Right: along = d.x, across = d.y; break;
      case NavMove::Left: along = -d.x, across = d.y; break;
      case NavMove::Down: along = d.y, across = d.x; break;
      case NavMove::Up: along = -d.y, across = d.x; break;
      case NavMove::None: break;
    }
    if (along <= 1) continue;  // not that way (or level with it)
    // Sideways distance counts double, so a control straight ahead beats a nearer one off to the
    // side: moving right, an offset of (100, 0) scores 100 and (40, 40) scores 120. The lowest
    // score wins, and a tie keeps the earlier one.
    const float score = along + 2 * std::fabs(across);
    if (!best || score < bestScore) best = i, bestScore = score;
  }
  return best;
}

std::vector<MenuNavigator::Reachable> MenuNavigator::ReachableControls(Engine& engine, const UiLayout& layout) {
  const std::vector<UiDrawItem> items = layout.DrawOrder(engine);
  const Vec2 root = layout.rootSize();
  std::vector<Reachable> out;
  for (size_t i = 0; i < items.size(); ++i) {
    UiControl* control = ControlOf(*items[i].widget);
    if (!control || !Navigable(control)) continue;
    const UiRect& r = items[i].rect;
    if (r.size.x <= 0 || r.size.y <= 0) continue;
    if (r.size.x * r.size.y > kMaxScreenShare * root.x * root.y) continue;
    const Vec2 c = r.center();
    if (c.x < 0 || c.y < 0 || c.x > root.x || c.y > root.y) continue;  // off screen
    // The top-most control at its centre must be this one.
    bool covered = false;
    // Later items are drawn on top, so the walk starts at the end and stops at the first
    // interactable control under the point. Widgets without one do not cover: a label over a
    // button leaves it reachable. Controls that cannot be highlighted themselves still cover.
    for (size_t j = items.size(); j-- > i + 1;) {
      if (!items[j].rect.Contains(c)) continue;
      UiControl* above = ControlOf(*items[j].widget);
      if (above && above != control) covered = true;
      if (above) break;
    }
    if (!covered) out.push_back({control, r});
  }
  return out;
}

bool MenuNavigator::StillReachable(const UiLayout& layout) const {
  UiControl* c = focused_.get();
  if (!c || !c->interactable() || !c->widget()) return false;
  const UiRect r = layout.ReferenceRect(*c->gameObject());
  // ReferenceRect is in layout coordinates, while HitTest is given a screen point, hence the
  // ToScreen.
  return layout.HitTest(engine_, layout.ToScreen(r.center())) == c;
}

// Returns true when the input was used, false on idle updates and when a move finds nowhere to go.
// A stale highlight is cleared before anything else, which also ends a hold, so no later step acts
// on a control that is covered or disabled.
bool MenuNavigator::Update(const UiLayout& layout, NavMove move, bool confirm, bool fast) {
  if (focused_.get() && !StillReachable(layout)) Clear();
  UiControl* current = focused_.get();
  auto frameOf = [&](UiControl* c) { return layout.ReferenceRect(*c->gameObject()); };

  // A held drag control takes every direction; Enter lets go.
  if (holding_) {
    auto* drag = dynamic_cast<DragControl*>(current);
    if (!drag) {
      holding_ = false;
    } else {
      if (confirm) {
        holding_ = false;
        ShowFrame(frameOf(current));
        return true;
      }
      const float step = fast ? kFastDragStep : kDragStep;
      Vec2 delta(0);
      switch (move) {
        case NavMove::Left: delta.x = -step; break;
        case NavMove::Right: delta.x = step; break;
        case NavMove::Up: delta.y = -step; break;
        case NavMove::Down: delta.y = step; break;
        case NavMove::None: break;
      }
      // Nudge presses and lets go in one call, so each step is a complete drag: on a colour
      // picker's square it reports the new values and then a release.
      if (move != NavMove::None) drag->Nudge(delta);
      ShowFrame(frameOf(current), kHoldColor);
      return move != NavMove::None;
    }
  }

  std::vector<Reachable> reachable;
  bool listed = false;
  auto list = [&]() -> const std::vector<Reachable>& {
    // Listing compares the drawn items with one another, so it is done at most once per call and
    // only on paths that need it. `reachable` is empty until list() has run.
    if (!listed) reachable = ReachableControls(engine_, layout), listed = true;
    return reachable;
  };

  if (move == NavMove::None && !confirm) {
    // Keys in use: the screen's main button stands highlighted, and follows the screen for
    // kSettleFrames while it settles (panels sliding and fading in), unless the player moves the
    // highlight. With nothing to highlight, it looks again every kSettleFrames.
    if (showMain_ && (!current || (automatic_ && settleFrames_ > 0))) {
      // The countdown has two uses: with an automatic highlight it is how many idle updates still
      // look for a better main button, and without one it is the wait before the next search.
      // Switching to another main button does not restart it, so the following ends even if the
      // main button keeps changing.
      if (settleFrames_ > 0) --settleFrames_;
      if (current || settleFrames_ == 0) {
        if (const auto main = MainButton(list())) {
          if (reachable[*main].control != current) {
            const bool fresh = !current;
            Focus(reachable[*main].control, reachable[*main].rect, true);
            if (fresh) settleFrames_ = kSettleFrames;
          } else {
            ShowFrame(reachable[*main].rect);
          }
          return false;
        }
        if (!current) settleFrames_ = kSettleFrames;
      }
    }
    if (UiControl* c = focused_.get()) ShowFrame(frameOf(c));
    return false;
  }

  // With nothing highlighted, the first press acts from the main button.
  if (!current) {
    const auto main = MainButton(list());
    if (!main) return false;
    if (confirm) {
      Focus(reachable[*main].control, reachable[*main].rect, false);
      // Click comes after Focus and the control is not touched again, as the button's actions run
      // inside it and may change the screen.
      static_cast<Button*>(reachable[*main].control)->Click();
      return true;
    }
    std::vector<UiRect> rects;
    rects.reserve(reachable.size());
    for (const Reachable& r : reachable) rects.push_back(r.rect);
    // The move starts from the main button without highlighting it first, so Down goes straight to
    // the control below. If nothing lies that way, the main button itself is highlighted.
    const size_t to = Pick(rects, *main, move).value_or(*main);
    Focus(reachable[to].control, reachable[to].rect, false);
    return true;
  }

  if (confirm) {
    automatic_ = false;
    if (auto* button = dynamic_cast<Button*>(current)) {
      button->Click();
      return true;
    }
    if (auto* drag = dynamic_cast<DragControl*>(current); drag && drag->twoDimensional()) {
      holding_ = true;
      ShowFrame(frameOf(current), kHoldColor);
      return true;
    }
    // Confirm does nothing on a slider or a one-way drag control, but a direction given in the
    // same call is still carried out below.
    if (move == NavMove::None) return false;
  }

  // A highlighted slider, or a one-way drag control, takes left and right.
  if (move == NavMove::Left || move == NavMove::Right) {
    const float sign = move == NavMove::Right ? 1.f : -1.f;
    // Left and right are used up here whatever the value, so only up and down lead away from a
    // slider or a strip.
    if (auto* slider = dynamic_cast<Slider*>(current)) {
      automatic_ = false;
      slider->SetValue(slider->value() + sign * kSliderStep);
      return true;
    }
    if (auto* drag = dynamic_cast<DragControl*>(current); drag && !drag->twoDimensional()) {
      automatic_ = false;
      drag->Nudge({sign * (fast ? kFastDragStep : kDragStep), 0});
      return true;
    }
  }

  if (list().empty()) return false;
  size_t from = reachable.size();
  for (size_t i = 0; i < reachable.size(); ++i)
    if (reachable[i].control == current) from = i;
  // The highlighted control can pass StillReachable and yet be missing from the list, which has
  // filters of its own such as the size limit; there is then no starting point for a move.
  if (from == reachable.size()) return false;
  std::vector<UiRect> rects;
  rects.reserve(reachable.size());
  for (const Reachable& r : reachable) rects.push_back(r.rect);
  const std::optional<size_t> next = Pick(rects, from, move);
  if (!next) return false;
  Focus(reachable[*next].control, reachable[*next].rect, false);
  return true;
}

void MenuNavigator::Focus(UiControl* control, const UiRect& rect, bool automatic) {
  // Hover is taken from the old button only when the highlight really changes, so focusing the
  // same button again does not switch its hover off and on.
  if (auto* old = dynamic_cast<Button*>(focused_.get()); old && old != control) old->SetHovered(false);
  focused_ = control;
  automatic_ = automatic;
  holding_ = false;
  if (auto* b = dynamic_cast<Button*>(control)) b->SetHovered(true);
  ShowFrame(rect);
}

bool MenuNavigator::Release() {
  if (!holding()) return false;
  holding_ = false;
  // No layout is at hand to place the frame again, so only the bars' colour is reset; the
  // highlight stays on its control.
  if (GameObject* f = frame_.get())
    for (size_t i = 0; i < f->childCount(); ++i)
      if (auto* s = f->child(i)->GetComponent<Sprite>()) s->SetColor(kFrameColor);
  return true;
}

void MenuNavigator::Clear() {
  if (auto* b = dynamic_cast<Button*>(focused_.get())) b->SetHovered(false);
  focused_ = nullptr;
  automatic_ = false;
  holding_ = false;
  settleFrames_ = 0;  // the next screen's main button is looked for at once
  // The frame is hidden, not destroyed; the next ShowFrame activates it again.
  if (GameObject* f = frame_.get()) f->SetActive(false);
}

void MenuNavigator::ShowFrame(const UiRect& rect, const Color& color) {
  GameObject* frame = frame_.get();
  Scene* scene = engine_.activeScene();
  if (!frame && scene) {
    frame = scene->CreateObject("menuHighlight");
    auto* root = frame->AddComponent<Widget>();
    root->SetAnchor(Anchor::TopLeft);
    root->SetPivot({0, 0});
    root->SetDepth(kFrameDepth);
    // The order of creation must match the order of `bars` below, which are paired with the
    // children by index.
    for (const char* name : {"top", "bottom", "left", "right"}) {
      GameObject* bar = scene->CreateObject(name, frame);
      auto* s = bar->AddComponent<Sprite>();
      s->SetSpriteName("white");
      s->SetColor(kFrameColor);
      s->SetAnchor(Anchor::TopLeft);
      s->SetPivot({0, 0});
    }
    frame_ = frame;
  }
  if (!frame) return;
  frame->SetActive(true);
  auto* root = frame->GetComponent<Widget>();
  root->SetAnchor(Anchor::TopLeft, rect.min);
  root->SetSize(rect.size);
  const float w = kFrameWidth;
  const Vec2 outer = rect.size + Vec2(2 * w);
  // The bars lie just outside the rectangle, and the top and bottom ones include the corners. With
  // w = 3 and a 100 x 40 rectangle, the top bar is 106 x 3 at (-3, -3) and the right one 3 x 40 at
  // (100, 0).
  const UiRect bars[4] = {{{-w, -w}, {outer.x, w}},
                          {{-w, rect.size.y}, {outer.x, w}},
                          {{-w, 0}, {w, rect.size.y}},
                          {{rect.size.x, 0}, {w, rect.size.y}}};
  for (size_t i = 0; i < 4 && i < frame->childCount(); ++i) {
    auto* s = frame->child(i)->GetComponent<Sprite>();
    s->SetAnchor(Anchor::TopLeft, bars[i].min);
    s->SetSize(bars[i].size);
    s->SetColor(color);
  }
}

}  // namespace rl
