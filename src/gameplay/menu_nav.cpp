// menu_nav.cpp — MenuController's navigation arrow: InstantiateNavArrow.
#include "gameplay/map/nav_arrow.h"
#include "gameplay/menu_controller.h"
#include "platform/engine/templates.h"

namespace redline {

// Returns null if either object is missing or the prefab cannot be created. The caller gets an
// arrow that already has its target and car.
NavArrow* MenuController::InstantiateNavArrow(rl::GameObject* lookTarget, rl::GameObject* carPosition) {
  if (!lookTarget || !carPosition) return nullptr;
  rl::GameObject* o = rl::Instantiate("Misc/NavArrow", nullptr);
  if (!o) return nullptr;
  NavArrow* arrow = o->GetComponent<NavArrow>();
  // A prefab without the component gets one here.
  if (!arrow) arrow = o->AddComponent<NavArrow>();
  arrow->target = lookTarget;
  arrow->carTransform = carPosition;
  // Starts at its offset from the car.
  o->transform().SetPosition(carPosition->transform().position() + arrow->above);
  return arrow;
}

}  // namespace redline
