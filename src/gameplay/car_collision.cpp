// car_collision.cpp — the car's ground state and its reactions to the map's triggers.
// Operations: FixedUpdate (ground state), OnCollisionEnter, OnTriggerEnter, OnTriggerExit,
// BoxBurst, Explosion, RestartZoneEntered.
//
// A car has several colliders, and each one touching a trigger reports it: the car reacts to
// the first of them entering a trigger and to the last one leaving it, so one pick-up pays once
// and one boost volume makes one booster.
#include "gameplay/car_collision.h"

#include <algorithm>

#include "core/the_manager.h"
#include "gameplay/events/event_icon_rotator.h"
#include "gameplay/menu_controller.h"
#include "gameplay/world/destructible_prop.h"
#include "gameplay/world/diamond_properties.h"
#include "gameplay/world/event_properties.h"
#include "gameplay/world/interactive_trigger.h"
#include "gameplay/world/item_properties.h"
#include "gameplay/world/locked_map_keeper.h"
#include "gameplay/world/restart_car_positions.h"
#include "gameplay/world/speed_booster.h"
#include "gameplay/world/speed_camera_keeper.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "platform/physics/car_camera_rig.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"

namespace redline {

namespace {
constexpr float kBoostFovWidening = 7;   // degrees on the chase camera's minimum and maximum
constexpr float kBoxPush = 100000;       // N backwards along the car when it bursts a box
constexpr float kExplosionRadius = 100;  // m
constexpr float kLostDriftMinimum = 5;   // m of drift a collision can lose

// An empty name is a quiet no-op, while a name the controller does not know is logged, since a
// misspelt operation cannot be caught at build time.
void CallByName(MenuController* menu, const std::string& operation) {
  if (operation.empty()) return;
  if (!menu->Invoke(operation)) rl::LogWarning("trigger: the map controller has no operation \"" + operation + "\"");
}
}  // namespace

MenuController* CarCollision::Menu() const { return menuController.get(); }

// Adds `change` to the number of the car's colliders inside `trigger` and returns the new number.
// With two colliders the enters return 1 then 2 and the exits 1 then 0, so the callers react only
// to the first 1 and the final 0.
int CarCollision::CountContact(rl::GameObject* trigger, int change) {
  // Drops the records of triggers that are gone, such as collected pick-ups, so the list does not
  // grow through a long drive.
  std::erase_if(inside_, [](const Inside& i) { return !i.trigger; });
  for (auto& i : inside_)
    if (i.trigger.get() == trigger) {
      // The floor of 0 keeps a surplus exit from making the count negative, which would stop the
      // next enter from returning 1.
      i.count = std::max(0, i.count + change);
      return i.count;
    }
  if (change <= 0) return 0;
  inside_.push_back({rl::Ref<rl::GameObject>(trigger), change});
  return change;
}

// ---- Ground state ----

void CarCollision::FixedUpdate() {
  rl::VehicleController* vc = gameObject()->GetComponent<rl::VehicleController>();
  if (!vc) return;
  int touching = 0, wheels = 0;
  for (int i = 0; i < 4; ++i)
    if (rl::WheelCollider* w = vc->wheel(i)) {
      ++wheels;
      touching += w->isGrounded() ? 1 : 0;
    }
  // Without this, a car with no wheels would pass the landing test below, as 0 touching equals 0
  // wheels.
  if (wheels == 0) return;
  rl::CarCameraRig* rig = TheManager::handles.carCamera.get();
  // Landing needs every wheel down and take-off needs every wheel up; anything between keeps the
  // present state. With four wheels, three touching does not yet end a jump, and one touching does
  // not yet start one.
  if (!grounded) {
    if (touching == wheels) {
      grounded = firstTimeGrounded = true;
      touched = false;
      // A landing is also what ends a reset or restart, so restartingCar holds off further restart
      // zones until the car stands on all its wheels again.
      if (MenuController* m = Menu()) m->resetingCar = m->restartingCar = false;
      if (rig) rig->Grounded();
    }
    if (!grounded) return;
  }
  if (touching == 0) {
    // Reached only on the step that leaves the ground, so this stays the take-off point for the
    // whole jump.
    if (MenuController* m = Menu()) m->score.jumpedPoint = transform().position();
    grounded = false;
    if (rig) rig->Airborne();
    // The car starts its flight without the spin it had on the ground.
    if (auto* body = gameObject()->GetComponent<rl::Rigidbody>()) body->SetAngularVelocity(rl::Vec3(0));
  }
}

void CarCollision::OnCollisionEnter(const rl::Contact& other) {
  // Props the car smashes through (crates, and the street furniture it knocks over) neither
  // end a jump nor lose a drift.
  const bool smashed = other.otherTag == "destructibleProp" || other.otherTag == "knockable";
  // Remembers a hit in mid-air; the flag stays up until the next full landing clears it.
  if (!TheManager::scene.menu && !smashed && !grounded) touched = true;
  // Hitting something solid in the middle of a drift loses it.
  MenuController* menu = Menu();
  // A drift below 5 m is too short to lose, and collidedDrifting keeps further hits from reporting
  // the same loss again.
  if (menu && !smashed && menu->score.driftActivated && menu->score.scoreType == "drift" &&
      menu->score.scoreToShow >= kLostDriftMinimum && !menu->score.collidedDrifting)
    CallByName(menu, "CollidedCar");
}

// ---- Trigger enter ----

void CarCollision::OnTriggerEnter(const rl::Contact& contact) {
  rl::GameObject* other = contact.other;
  MenuController* menu = Menu();
  if (!other || other->destroyed()) return;
  // The count is taken before the menu is tested, so enters and exits stay balanced even while
  // there is no controller.
  if (CountContact(other, +1) != 1 || !menu) return;
  const std::string& tag = contact.otherTag;

  if (tag == "eventInfoTrigger") {
    menu->EventInfo(other->parent());
  } else if (tag == "interactiveTrigger") {
    if (auto* t = other->GetComponent<InteractiveTrigger>()) t->Fire(/*entering=*/true);
  } else if (tag == "destructibleProp") {
    if (auto* prop = other->GetComponent<DestructibleProp>()) g = prop->Burst();
    else engine().Destroy(other);
  } else if (tag == "pointbox") {
    BoxBurst(other, "Misc/PointBoxRigidbody");
    CallByName(menu, "StreetShowPointUp");
  } else if (tag == "antibox") {
    BoxBurst(other, "Misc/AntiBoxRigidbody");
    CallByName(menu, "StreetShowPointDown");
  } else if (tag == "ShopTrigger") {
    menu->ShopTrigger(other->name(), true);
  } else if (tag == "event") {
    // Operations called by name get no arguments, so what they need from the trigger has to be on
    // the controller before the call. The speed camera and jump branches keep the same order.
    menu->eventProperties = other->GetComponent<EventProperties>();
    const EventProperties* ep = menu->eventProperties.get();
    // A trigger without EventProperties is handled as an ordinary event.
    CallByName(menu, ep && ep->eventName == "FreeMoney" ? "ShowAdEvent" : "ActivateEventTriggerParent");
  } else if (tag == "speedCamera") {
    menu->eventProperties = other->GetComponent<EventProperties>();
    if (const EventProperties* ep = menu->eventProperties.get()) menu->xrun.currentReward = ep->cashReward;
    if (const auto* keeper = other->GetComponent<SpeedCameraKeeper>()) menu->xrun.requiredSpeed = keeper->requiredSpeed;
    // The camera's icon carries the driving camera's turn; without an icon, the driving camera's own.
    const auto* icon = other->GetComponentInChildren<EventIconRotator>(true);
    if (icon) menu->xrun.speedCameraRot = icon->transform().rotation();
    else if (const rl::CarCameraRig* rig = TheManager::handles.carCamera.get())
      menu->xrun.speedCameraRot = rig->cameraRotation();
    CallByName(menu, "SpeedCamera");
  } else if (tag == "jumpx") {
    menu->eventProperties = other->GetComponent<EventProperties>();
    if (const EventProperties* ep = menu->eventProperties.get()) {
      menu->score.requiredMeter = ep->requiredMeter;
      menu->xrun.currentReward = ep->cashReward;
    }
    CallByName(menu, "JumpX");
  } else if (tag == "checkpoint") {
    CallByName(menu, "MoveCheckpointCollider");
  } else if (tag == "speedBoost") {
    // Only one booster exists at a time: entering a second boost volume before leaving the first
    // replaces the old one.
    if (rl::GameObject* old = boosterObject.get()) engine().Destroy(old);
    rl::GameObject* booster = rl::Instantiate("Misc/SpeedBooster", nullptr);
    // The boost does not depend on the template: without it an empty object is made, and the
    // component is added where it is lacking.
    if (!booster) booster = gameObject()->scene()->CreateObject("SpeedBooster");
    auto* push = booster->GetComponent<SpeedBooster>();
    if (!push) push = booster->AddComponent<SpeedBooster>();
    push->carRigidbody = gameObject()->GetComponent<rl::Rigidbody>();
    boosterObject = booster;
    menu->boosterObject = booster;
    if (rl::CarCameraRig* rig = TheManager::handles.carCamera.get()) {
      // Both limits move by the same 7 degrees, which keeps the range between them, and the exit
      // branch takes the same amount off again. The two must change together or the camera's view
      // would drift with each boost.
      rig->minFOV += kBoostFovWidening;
      rig->maxFOV += kBoostFovWidening;
    }
  } else if (tag == "tnt") {
    menu->CrashedCar(50);
    Explosion(other, 1000000);
  } else if (tag == "bigTnt") {
    Explosion(other, 3000000);
  } else if (tag == "restartZone") {
    RestartZoneEntered(other);
  } else if (tag == "cash") {
    engine().Destroy(other);
    menu->GeneralCash(200);
  } else if (tag == "item") {
    // The item's fields are read before the object is destroyed. A pick-up without its component
    // is logged and removed as well, but gives nothing.
    if (auto* item = other->GetComponent<ItemProperties>()) menu->GeneralItem(item->itemType, item->itemID);
    else rl::LogError("pick-up \"" + other->name() + "\" has no ItemProperties");
    engine().Destroy(other);
  } else if (tag == "diamond") {
    if (auto* d = other->GetComponent<DiamondProperties>()) menu->DiamondCollect(d->diamondID);
    else rl::LogError("pick-up \"" + other->name() + "\" has no DiamondProperties");
    engine().Destroy(other);
  } else if (tag == "detailArea") {
    // Only the first child is switched, so the trigger itself stays active and can still report
    // the exit that hides the child again.
    if (other->childCount() > 0) other->child(0)->SetActive(true);
  } else if (tag == "lockedMap") {
    if (auto* keeper = other->GetComponent<LockedMapKeeper>()) menu->LockedMapInfo(keeper->mapName);
  }
}

// ---- Trigger exit ----

void CarCollision::OnTriggerExit(const rl::Contact& contact) {
  rl::GameObject* other = contact.other;
  MenuController* menu = Menu();
  if (!other) return;
  // Exits of the car's other colliders stop here while at least one is still inside, so a boost or
  // a shop prompt does not end early.
  if (CountContact(other, -1) != 0 || !menu) return;
  const std::string& tag = contact.otherTag;

  if (tag == "detailArea") {
    if (other->childCount() > 0) other->child(0)->SetActive(false);
  } else if (tag == "interactiveTrigger") {
    if (auto* t = other->GetComponent<InteractiveTrigger>()) t->Fire(/*entering=*/false);
  } else if (tag == "ShopTrigger") {
    menu->ShopTrigger(other->name(), false);
  } else if (tag == "event") {
    CallByName(menu, "CancelEventTrigger");
  } else if (tag == "speedBoost") {
    if (rl::GameObject* b = boosterObject.get()) engine().Destroy(b);
    // The controller holds the same booster, so both references are cleared together.
    boosterObject = nullptr;
    menu->boosterObject = nullptr;
    if (rl::CarCameraRig* rig = TheManager::handles.carCamera.get()) {
      rig->minFOV -= kBoostFovWidening;
      rig->maxFOV -= kBoostFovWidening;
    }
  } else if (tag == "lockedMap") {
    menu->DisableLockedMapInfo();
  }
}

// ---- Reactions with several steps ----

void CarCollision::BoxBurst(rl::GameObject* box, const char* templatePath) {
  const rl::Vec3 at = box->transform().position();
  const rl::Vec3 forward = transform().rotation() * rl::Vec3(0, 0, 1);
  // Only the heading is taken from the car, so a car that is pitched or rolled does not tilt the
  // burst box. Facing +z gives 0 degrees and facing +x gives 90.
  const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
  g = rl::Instantiate(templatePath, nullptr, at, rl::QuatFromEuler({0, yaw, 0}));
  // The replacement takes the size of the placed box, which must be read before the box is
  // destroyed.
  if (rl::GameObject* made = g.get()) made->transform().SetLocalScale(box->transform().localScale());
  engine().Destroy(box);
  // The force is in the car's own axes, so -z pushes against its nose whichever way it faces.
  if (auto* body = gameObject()->GetComponent<rl::Rigidbody>()) body->AddRelativeForce({0, 0, -kBoxPush});
}

// Pushes the car away from the explosive, shows the effect at the same point and removes the
// explosive, so it goes off once. A car without a body still gets the effect.
void CarCollision::Explosion(rl::GameObject* explosive, float force) {
  const rl::Vec3 at = explosive->transform().position();
  if (auto* body = gameObject()->GetComponent<rl::Rigidbody>()) body->AddExplosionForce(force, at, kExplosionRadius);
  rl::Instantiate("Misc/TntEffect", nullptr, at, rl::IdentityQuat());
  engine().Destroy(explosive);
}

// Needs a controller: OnTriggerEnter has already returned when there is none.
void CarCollision::RestartZoneEntered(rl::GameObject* zone) {
  MenuController* menu = Menu();
  // A car already being restarted may touch more zones on its way, and these must not finish the
  // score or move it again.
  if (menu->restartingCar) return;
  touched = true;
  menu->FinishedScore();
  auto* positions = zone->GetComponent<RestartCarPositions>();
  rl::GameObject* best = positions ? positions->Nearest(transform().position()) : nullptr;
  // The restart is given up with restartingCar still down, so the next zone entered can try again.
  // By then the score has already been finished.
  if (!best) {
    rl::LogError("restart zone \"" + zone->name() + "\" has no restart positions");
    return;
  }
  menu->RestartZone(best);
  menu->restartingCar = true;
}

}  // namespace redline
