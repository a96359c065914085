/*
 * Moves a highlight between buttons and sliders and operates the highlighted one. Each Update
 * first drops a highlight whose control can no longer be reached, then clicks a button, steps a
 * slider, or collects the reachable controls and lets Pick choose among them. The focused control
 * and the frame object are kept between calls; the frame is built when first needed and afterwards
 * moved, shown or hidden.
 */
#include "platform/ui/menu_navigator.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"

namespace rl {

namespace {

constexpr int kFrameDepth = 30000;  // above every screen

// Other controls, such as a ScrollView, are never highlighted but still count as covering what
// lies under them in ReachableControls.
bool Navigable(const UiControl* c) { return dynamic_cast<const Button*>(c) || dynamic_cast<const Slider*>(c); }

// Gives the first interactable control on the widget's object. One that is not interactable counts
// as absent, so it can neither be reached nor cover another.
UiControl* ControlOf(const Widget& widget) {
  for (auto& c : widget.gameObject()->components())
    if (auto* control = dynamic_cast<UiControl*>(c.get()); control && control->interactable()) return control;
  return nullptr;
}

}  // namespace

// Scores are measured between centres. Moving right from (0, 0), a centre at (100, 10) scores 120
// and one at (60, 40) scores 140, so the farther one in the same row wins.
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
    const float score = along + 2 * std::fabs(across);
    // The strict comparison keeps the earlier index when scores are equal.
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
    // With a 1280x720 root the limit is 460800 square pixels, so an 800x600 control (480000) is
    // left out.
    if (r.size.x * r.size.y > kMaxScreenShare * root.x * root.y) continue;
    const Vec2 c = r.center();
    if (c.x < 0 || c.y < 0 || c.x > root.x || c.y > root.y) continue;  // off screen
    // The top-most control at its centre must be this one.
    bool covered = false;
    // Runs from the last drawn item down to i + 1. The first interactable control under the point
    // decides; widgets without one are passed through, and another widget belonging to the same
    // control does not cover it.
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
  return layout.HitTest(engine_, layout.ToScreen(r.center())) == c;
}

bool MenuNavigator::Update(const UiLayout& layout, NavMove move, bool confirm) {
  // Done before anything else, so the code below sees either no control or one that a hit test at
  // its centre still finds.
  if (focused_.get() && !StillReachable(layout)) Clear();
  if (move == NavMove::None && !confirm) {
    // Placing the frame again on idle calls makes it follow a control that moves or resizes.
    if (UiControl* c = focused_.get()) ShowFrame(layout.ReferenceRect(*c->gameObject()));
    return false;
  }

  UiControl* current = focused_.get();
  // A highlighted button takes the press even if a direction came with it. On a slider, a press
  // alone does nothing. With nothing highlighted, the substituted direction only gets past the
  // checks: the first choice below ignores it.
  if (confirm) {
    if (auto* button = dynamic_cast<Button*>(current)) {
      button->Click();
      return true;
    }
    if (!current && move == NavMove::None) move = NavMove::Down;  // a first press shows where it is
    else if (move == NavMove::None) return false;
  }

  // A highlighted slider takes left and right.
  if (auto* slider = dynamic_cast<Slider*>(current); slider && (move == NavMove::Left || move == NavMove::Right)) {
    // Counts as used even when the value is already at its end, so left and right never leave a
    // slider; up and down do.
    slider->SetValue(slider->value() + (move == NavMove::Right ? kSliderStep : -kSliderStep));
    return true;
  }

  const std::vector<Reachable> reachable = ReachableControls(engine_, layout);
  if (reachable.empty()) return false;
  // The list's size stands for "not in the list", which also covers having no current control.
  size_t from = reachable.size();
  for (size_t i = 0; i < reachable.size(); ++i)
    if (reachable[i].control == current) from = i;

  size_t to = 0;
  if (from == reachable.size()) {
    // Nothing highlighted yet: the screen's main button.
    float bestArea = -1;
    // If there is no button at all, to stays 0 and the first reachable slider in draw order is
    // taken.
    for (size_t i = 0; i < reachable.size(); ++i) {
      const float area = reachable[i].rect.size.x * reachable[i].rect.size.y;
      if (dynamic_cast<Button*>(reachable[i].control) && area > bestArea) to = i, bestArea = area;
    }
  } else {
    std::vector<UiRect> rects;
    rects.reserve(reachable.size());
    for (const Reachable& r : reachable) rects.push_back(r.rect);
    const std::optional<size_t> next = Pick(rects, from, move);
    if (!next) return false;
    to = *next;
  }
  if (auto* old = dynamic_cast<Button*>(current)) old->SetHovered(false);
  focused_ = reachable[to].control;
  if (auto* b = dynamic_cast<Button*>(reachable[to].control)) b->SetHovered(true);
  ShowFrame(reachable[to].rect);
  return true;
}

// The frame is hidden rather than destroyed, so ShowFrame can use it again.
void MenuNavigator::Clear() {
  if (auto* b = dynamic_cast<Button*>(focused_.get())) b->SetHovered(false);
  focused_ = nullptr;
  if (GameObject* f = frame_.get()) f->SetActive(false);
}

void MenuNavigator::ShowFrame(const UiRect& rect) {
  GameObject* frame = frame_.get();
  Scene* scene = engine_.activeScene();
  if (!frame && scene) {
    frame = scene->CreateObject("menuHighlight");
    auto* root = frame->AddComponent<Widget>();
    root->SetAnchor(Anchor::TopLeft);
    root->SetPivot({0, 0});
    root->SetDepth(kFrameDepth);
    // The creation order must match the bars array below, which is applied by child index.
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
  // The top and bottom bars include the corners. For a 200x50 rectangle and width 4, the top bar
  // starts at (-4, -4) and is 208x4, while the left one starts at (-4, 0) and is 4x50.
  const Vec2 outer = rect.size + Vec2(2 * w);
  const UiRect bars[4] = {{{-w, -w}, {outer.x, w}},
                          {{-w, rect.size.y}, {outer.x, w}},
                          {{-w, 0}, {w, rect.size.y}},
                          {{rect.size.x, 0}, {w, rect.size.y}}};
  for (size_t i = 0; i < 4 && i < frame->childCount(); ++i) {
    auto* s = frame->child(i)->GetComponent<Sprite>();
    s->SetAnchor(Anchor::TopLeft, bars[i].min);
    s->SetSize(bars[i].size);
  }
}

}  // namespace rl
