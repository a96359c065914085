// map_popup.cpp — opening a map info panel.
#include "gameplay/map/map_popup.h"

#include "core/the_manager.h"

namespace redline {

// Shrinks the first child before the popup is activated, so it does not appear at full size first;
// a popup without children is only moved and shown.
void OpenMapPopup(rl::GameObject& popup, const rl::GameObject& at) {
  if (&at != &popup) popup.transform().SetLocalPosition(at.transform().localPosition());
  rl::GameObject* body = popup.childCount() > 0 ? popup.child(0) : nullptr;
  if (body) body->transform().SetLocalScale(rl::Vec3(0.1f));
  popup.SetActive(true);
  if (body) {
    TheManager::AlphaTweener(body);
    TheManager::ScaleTweener(body);
  }
}

}  // namespace redline
