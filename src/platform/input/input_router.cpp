// input_router.cpp — pointer presses, moves and releases routed to buttons, sliders and scroll
// views; the mouse's hover; SDL event decoding.
#include "platform/input/input_router.h"

#include <SDL.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/drag_control.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_control.h"

namespace rl {
namespace {

// The nearest interactable scroll view above the object, or null.
ScrollView* EnclosingScrollView(const GameObject* object) {
  // Starts at the parent, so the object itself is never returned. A scroll view that is not
  // interactable is passed over and the search goes on upwards.
  for (const GameObject* o = object ? object->parent() : nullptr; o; o = o->parent())
    if (auto* s = o->GetComponent<ScrollView>(); s && s->interactable()) return s;
  return nullptr;
}

}  // namespace

InputRouter::InputRouter(Engine& engine, UiScaleMode mode) : engine_(engine), mode_(mode) {}
InputRouter::~InputRouter() = default;

void InputRouter::SetWindowSize(int width, int height) {
  windowWidth_ = width;
  windowHeight_ = height;
}

UiLayout InputRouter::Layout() const {
  // Built anew on each call from the current screen size, so a resized drawable needs no extra
  // step here.
  return UiLayout(Vec2(float(engine_.screen().width), float(engine_.screen().height)), mode_);
}

Vec2 InputRouter::FromMouse(int x, int y) const {
  const Vec2 p{float(x), float(y)};
  // An unset size would divide by zero below, so the position passes through unchanged.
  if (windowWidth_ <= 0 || windowHeight_ <= 0) return p;
  // With a 1280x720 window and a 2560x1440 drawable, the mouse at (640, 360) becomes (1280, 720).
  return p * Vec2(float(engine_.screen().width) / float(windowWidth_),
                  float(engine_.screen().height) / float(windowHeight_));
}

Vec2 InputRouter::FromFinger(float x, float y) const {
  // SDL gives finger positions as fractions of the window, so the window's size in mouse units
  // plays no part.
  return Vec2(x * float(engine_.screen().width), y * float(engine_.screen().height));
}

// ---------------------------------------------------------------------------------------------
// SDL events

bool InputRouter::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // A touch also arrives as a finger event; taking its made-up mouse event as well would press
      // twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      return PointerDown(PointerId::Mouse(), FromMouse(e.button.x, e.button.y));
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      return PointerUp(PointerId::Mouse(), FromMouse(e.button.x, e.button.y));
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      return PointerMove(PointerId::Mouse(), FromMouse(e.motion.x, e.motion.y));
    case SDL_FINGERDOWN:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      return PointerDown(PointerId::Finger(e.tfinger.touchId, e.tfinger.fingerId),
                         FromFinger(e.tfinger.x, e.tfinger.y));
    case SDL_FINGERUP:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      return PointerUp(PointerId::Finger(e.tfinger.touchId, e.tfinger.fingerId), FromFinger(e.tfinger.x, e.tfinger.y));
    case SDL_FINGERMOTION:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      return PointerMove(PointerId::Finger(e.tfinger.touchId, e.tfinger.fingerId),
                         FromFinger(e.tfinger.x, e.tfinger.y));
    case SDL_WINDOWEVENT:
      // The release may never reach an unfocused window, so every hold is dropped now.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) EndHover();
      return false;
    default: return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Pointers

bool InputRouter::HeldByAnother(const UiControl* control, PointerId pointer) const {
  for (const auto& [id, hold] : pointers_)
    if (!(id == pointer) && hold.control.get() == control) return true;
  return false;
}

bool InputRouter::PointerDown(PointerId pointer, const Vec2& p) {
  if (pointers_.count(pointer)) PointerCancel(pointer);  // a lost release: start clean
  // The entry is made before the hit test, so a pointer that pressed nothing still counts as down.
  // For the mouse this also stops hovering until the button is lifted.
  Hold& hold = pointers_[pointer];
  hold.start = hold.last = p;
  const UiLayout layout = Layout();
  UiControl* control = layout.HitTest(engine_, p);
  if (!control) return false;
  // hold.control stays null, so this pointer's later moves and release leave the control to its
  // first holder.
  if (HeldByAnother(control, pointer)) return true;  // on a control, but someone else's
  if (auto* button = dynamic_cast<Button*>(control)) {
    // A pressed button is not hovered as well; PointerUp() works the hover out again.
    if (pointer == PointerId::Mouse()) EndHover();
    if (!button->Press()) return false;
    hold.kind = HoldKind::Button;
  } else if (auto* slider = dynamic_cast<Slider*>(control)) {
    slider->SetValueAt(layout.FractionInRect(*slider->gameObject(), p));
    hold.kind = HoldKind::Slider;
  } else if (auto* drag = dynamic_cast<DragControl*>(control)) {
    drag->PointerAt(layout.FractionInRect(*drag->gameObject(), p));
    hold.kind = HoldKind::Drag;
  } else if (dynamic_cast<ScrollView*>(control)) {
    hold.kind = HoldKind::ScrollView;
  } else {
    return false;  // a control kind the router does not drive
  }
  // Set last, so each early return above leaves a hold without a control.
  hold.control = control;
  return true;
}

bool InputRouter::PointerMove(PointerId pointer, const Vec2& p) {
  auto it = pointers_.find(pointer);
  if (it == pointers_.end()) {
    if (pointer == PointerId::Mouse()) UpdateHover(p);  // the mouse moving with no button down
    return false;
  }
  Hold& hold = it->second;
  UiControl* control = hold.control.get();
  // Kept before being overwritten, because a scroll drag needs the step since the previous move.
  const Vec2 last = hold.last;
  hold.last = p;
  if (!control) return false;
  const UiLayout layout = Layout();
  switch (hold.kind) {
    case HoldKind::Button: {
      // A press inside a scroll view that travels far enough drags the list instead.
      const float travelled = glm::length(p - hold.start) / layout.scale();
      // The threshold is in reference pixels. At a scale of 2, 30 window pixels are 15 and start a
      // drag; 20 are 10 and do not.
      ScrollView* scroll = travelled >= kDragThreshold ? EnclosingScrollView(control->gameObject()) : nullptr;
      // If another pointer holds the scroll view, the button stays pressed and the next move tries
      // again.
      if (scroll && !HeldByAnother(scroll, pointer)) {
        static_cast<Button*>(control)->Release(false);
        hold.control = scroll;
        hold.kind = HoldKind::ScrollView;
        // Passes the whole distance since the press, so the list catches up with the pointer.
        // Later moves add only their own step.
        scroll->Drag((p - hold.start) / layout.scale());
      }
      return true;
    }
    case HoldKind::Slider:
      static_cast<Slider*>(control)->SetValueAt(layout.FractionInRect(*control->gameObject(), p));
      return true;
    case HoldKind::Drag:
      static_cast<DragControl*>(control)->PointerAt(layout.FractionInRect(*control->gameObject(), p));
      return true;
    case HoldKind::ScrollView: static_cast<ScrollView*>(control)->Drag((p - last) / layout.scale()); return true;
    case HoldKind::None: break;
  }
  return false;
}

bool InputRouter::PointerUp(PointerId pointer, const Vec2& p) {
  auto it = pointers_.find(pointer);
  if (it == pointers_.end()) return false;
  // Copied and erased before the control is told, because a button's actions may call back into
  // the router or destroy the control.
  const Hold hold = it->second;
  pointers_.erase(it);
  UiControl* control = hold.control.get();
  bool used = false;
  if (control) {
    used = true;
    switch (hold.kind) {
      case HoldKind::Button: {
        // Tested before Release(), whose actions may change what lies under the pointer.
        const bool over = Layout().HitTest(engine_, p) == control;
        static_cast<Button*>(control)->Release(over);  // may run actions that destroy things
        break;
      }
      case HoldKind::Slider:
        static_cast<Slider*>(control)->SetValueAt(Layout().FractionInRect(*control->gameObject(), p));
        break;
      case HoldKind::Drag: {
        auto* drag = static_cast<DragControl*>(control);
        drag->PointerAt(Layout().FractionInRect(*control->gameObject(), p));
        // Comes after the final PointerAt(), so the control has its last position when the drag
        // ends.
        drag->PointerEnd();
        break;
      }
      case HoldKind::ScrollView: static_cast<ScrollView*>(control)->EndDrag(); break;
      case HoldKind::None: break;
    }
  }
  // Runs even when the press took nothing, and after the button's actions, so the hover fits what
  // is on screen now.
  if (pointer == PointerId::Mouse()) UpdateHover(p);
  return used;
}

void InputRouter::PointerCancel(PointerId pointer) {
  auto it = pointers_.find(pointer);
  if (it == pointers_.end()) return;
  const Hold hold = it->second;
  // Erased first, as in PointerUp(). A slider needs no ending call and keeps the value last set.
  pointers_.erase(it);
  UiControl* control = hold.control.get();
  if (!control) return;
  if (hold.kind == HoldKind::Button) static_cast<Button*>(control)->Release(false);
  if (hold.kind == HoldKind::ScrollView) static_cast<ScrollView*>(control)->EndDrag();
  if (hold.kind == HoldKind::Drag) static_cast<DragControl*>(control)->PointerEnd();
}

// Each PointerCancel() erases its entry, which is what ends the loop.
void InputRouter::ReleaseAll() {
  while (!pointers_.empty()) PointerCancel(pointers_.begin()->first);
  EndHover();
}

// ---------------------------------------------------------------------------------------------
// Hover and queries

void InputRouter::UpdateHover(const Vec2& p) {
  // Empty space and controls other than buttons both give null here, which ends the hover.
  Button* now = dynamic_cast<Button*>(Layout().HitTest(engine_, p));
  Button* before = hovered_.get();
  // SetHovered() is called only on a change, not on every mouse move.
  if (now == before) return;
  if (before) before->SetHovered(false);
  if (now) now->SetHovered(true);
  hovered_ = now;
}

void InputRouter::EndHover() {
  if (Button* b = hovered_.get()) b->SetHovered(false);
  hovered_.reset();
}

bool InputRouter::IsHeld(const UiControl* control) const {
  if (!control) return false;
  for (const auto& [id, hold] : pointers_) {
    if (hold.control.get() != control || !control->interactable()) continue;
    // A button can stop being pressed while its pointer is still down, so the hold alone is not
    // enough.
    if (hold.kind == HoldKind::Button && !static_cast<const Button*>(control)->pressed()) continue;
    return true;
  }
  return false;
}

UiControl* InputRouter::HeldControl(PointerId pointer) const {
  auto it = pointers_.find(pointer);
  // Null both for a pointer that is not down and for one that pressed nothing.
  return it == pointers_.end() ? nullptr : it->second.control.get();
}

Button* InputRouter::hoveredButton() const { return hovered_.get(); }

std::optional<Vec2> InputRouter::HeldPosition(const UiControl* control) const {
  if (!control) return std::nullopt;
  // The first match is enough, since HeldByAnother() keeps a second pointer from taking a held
  // control. Unlike IsHeld(), this does not ask whether the control is still interactable.
  for (const auto& [id, hold] : pointers_)
    if (hold.control.get() == control) return hold.last;
  return std::nullopt;
}

std::optional<Vec2> InputRouter::PointerPosition(PointerId pointer) const {
  auto it = pointers_.find(pointer);
  // A mouse that only hovers has no entry, so it gives nothing here.
  if (it == pointers_.end()) return std::nullopt;
  return it->second.last;
}

}  // namespace rl
