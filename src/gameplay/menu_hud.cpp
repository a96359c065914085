// menu_hud.cpp — the driving interface each frame and its small panels.
// Operations: UpdateSpeedometer, UpdateNitroGauge, UpdateWrongWay (main loop steps), UpdateTopBar,
// OpenMessage, DisableMessage.
#include "core/number_format.h"
#include "core/the_manager.h"
#include "gameplay/menu_controller.h"
#include "gameplay/menu_keys.h"
#include "platform/engine/engine.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tween_alpha.h"

namespace redline {

void MenuController::UpdateSpeedometer() {
  const rl::VehicleController* car = TheManager::handles.carController.get();
  // Without a car the labels keep their last text.
  if (!car) return;
  if (auto* l = hud.speedLabel.get()) l->SetText(FormatF0(car->speed() * mileMultiplier));
  // currentGear() counts from 0, so 0 is shown as "1"; a direction other than 1 shows "R" whatever
  // the gear.
  if (auto* g = hud.gearLabel.get()) g->SetText(car->direction() == 1 ? std::to_string(car->currentGear() + 1) : "R");
}

void MenuController::UpdateNitroGauge() {
  const rl::VehicleController* car = TheManager::handles.carController.get();
  if (!car) return;
  // Each sprite stands for its own hundred of NoS: 250 gives 2.5, 1.5 and 0.5 for the three fills,
  // which are not limited to 0..1 here.
  const float n = car->NoS / 100.f;
  if (auto* s = hud.nosTankRate.get()) s->SetFillAmount(n);
  if (auto* s = hud.nosTankRateTwo.get()) s->SetFillAmount(n - 1);
  if (auto* s = hud.nosTankRateThree.get()) s->SetFillAmount(n - 2);
}

// Keeps the smallest distance to the checkpoint reached so far. Moving away from it marks a start
// point, and the warning appears once the car is more than 12 from that point in a straight line,
// so small detours stay silent.
void MenuController::UpdateWrongWay() {
  if (!wrong.activateWrongWay) return;
  rl::GameObject* car = TheManager::handles.carObject.get();
  rl::GameObject* checkpoint = wrong.checkpointCollider.get();
  if (!car || !checkpoint) return;
  const rl::Vec3 p = car->transform().position();
  const float d = glm::distance(p, checkpoint->transform().position());
  wrong.distanceFromCheckpoint = d;
  // Only a new closest distance clears the warning. With a closest of 80, reaching 81 sets the
  // mark, and turning back helps only below 80.
  if (d < wrong.closestDistance) {
    wrong.closestDistance = d;
    wrong.wrongWay = wrong.wrongWayStarted = false;
    if (auto* w = hud.wrongWayParent.get()) w->SetActive(false);
  } else if (d > wrong.closestDistance && !wrong.wrongWayStarted) {
    // The flag keeps the start point fixed while the car drives on; otherwise the distance from it
    // would restart on each call.
    wrong.wrongWayStarted = true;
    wrong.wrongWayStartedPosition = p;
  }
  if (wrong.wrongWayStarted) {
    wrong.wrongWayDistance = glm::distance(wrong.wrongWayStartedPosition, p);
    if (wrong.wrongWayDistance > 12) {
      // Ends the running score, and the popup is hidden below so that it does not show with the
      // warning.
      FinishedScore();
      wrong.wrongWay = true;
      if (auto* w = hud.wrongWayParent.get()) w->SetActive(true);
      if (auto* popup = scoreUi.scorePopupParent.get()) popup->SetActive(false);
    }
  }
}

// Reads the stored balances at the time of the call, so it must be called again after they change.
void MenuController::UpdateTopBar() {
  if (auto* l = hud.cashLabel.get()) l->SetText(FormatN0(SaveData::GetInt(PlayerKey(keys::kCash))));
  if (auto* l = hud.diamondLabel.get()) l->SetText(FormatN0(SaveData::GetInt(PlayerKey(keys::kDiamond))));
}

void MenuController::OpenMessage(const std::string& messageText) {
  rl::Label* label = hud.messageLabel.get();
  if (label) label->SetText(messageText);
  if (auto* m = hud.messageParent.get()) m->SetActive(true);
  // Counts bytes and divides as integers: 49 gives a fade duration of 24 at event level 0, and 9
  // at other levels.
  const int count = int(messageText.size());
  if (label)
    if (auto* tween = label->gameObject()->GetComponent<rl::TweenAlpha>())
      tween->duration = float(eventLevel == 0 ? count / 2 : count / 5);
  TheManager::PositionTweener(hud.messagePivot.get());
  if (label) TheManager::AlphaTweener(label->gameObject());
}

void MenuController::DisableMessage() {
  if (auto* m = hud.messageParent.get()) m->SetActive(false);
}

// ---- Operations callable by name ----

void MenuController::RegisterHudOperations() {
  ExposeAll(this, {
                      {"UpdateTopBar", &MenuController::UpdateTopBar},
                      {"DisableMessage", &MenuController::DisableMessage},
                  });
}

}  // namespace redline
