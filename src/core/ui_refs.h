// ui_refs.h — what the screens' controllers do to the objects and labels they hold by
// reference: show or hide them, set a text, slide a pivot. A reference to an object that is
// gone does nothing.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/label.h"

namespace redline {

inline void SetActive(const rl::Ref<rl::GameObject>& o, bool active) {
  if (auto* p = o.get()) p->SetActive(active);
}

inline void SetAllActive(const std::vector<rl::Ref<rl::GameObject>>& list, bool active) {
  for (auto& o : list) SetActive(o, active);
}

inline void SetText(const rl::Ref<rl::Label>& label, const std::string& text) {
  if (auto* l = label.get()) l->SetText(text);
}

// A UI pivot slid to a vertical offset (reference pixels, y down: 200 is off below).
inline void SlideY(const rl::Ref<rl::GameObject>& o, float y, float seconds, rl::Ease ease = rl::Ease::InOutCubic) {
  if (auto* p = o.get()) {
    const rl::Vec3 at = p->transform().localPosition();
    rl::Tween::MoveTo(p, {at.x, y, at.z}, seconds, ease);
  }
}

}  // namespace redline
