// menu_pickups.cpp — what the car picks up in the map: cash notes, collectible items and
// diamonds; the double-drift boost bought with a diamond; a burst rear tyre pair and new tyres.
// (The rewarded video for cash is menu_ads.cpp's.)
// Operations: GeneralCash, GeneralItem, MapCollected, DiamondCollect, DoubleDrift,
// DoubleDriftBoost, BurnedTires, TireTrigger, DisableGeneralCash,
// DisableMapCollected, DisableDiamond.
#include "core/number_format.h"
#include "core/the_manager.h"
#include "gameplay/menu_controller.h"
#include "gameplay/menu_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/slider.h"

namespace redline {

namespace {
// The boost loop uses this both as its length and as the divisor that turns the remaining time
// into a slider position.
constexpr float kDoubleDriftSeconds = 10;  // one diamond buys this much double drift distance
// Replaces the stiffness of both rear wheels outright. It is an absolute value, not a factor on
// the stock grip.
constexpr float kBurstTyreStiffness = 0.5f;
}  // namespace

void MenuController::GeneralCash(int cash) {
  if (auto* l = scoreUi.generalCashLabel.get()) l->SetText(FormatN0(cash));
  if (auto* p = scoreUi.generalCashParent.get()) p->SetActive(true);
  if (auto* pivot = scoreUi.generalCashPivot.get()) {
    TheManager::PositionTweener(pivot);
    TheManager::AlphaTweener(pivot);
  }
  SaveData::Batch reward;  // the level points and the cash together or not at all
  TheManager::AddLevelPoints(10);
  SaveData::AddInt(PlayerKey(keys::kCash), cash);
}

void MenuController::GeneralItem(const std::string& itemType, const std::string& itemID) {
  SaveData::Batch pickup;  // the item and what it pays together or not at all
  SaveData::SetInt(keys::Collectible(TheManager::visit.currentPlayerName, itemType, itemID), 1);
  if (itemType == "CollectibleMap") MapCollected();
}

void MenuController::MapCollected() {
  rl::GameObject* p = scoreUi.mapCollectedParent.get();
  if (!p) return;
  // Made transparent before it is switched on, so the panel does not flash at full opacity before
  // the alpha tween takes over.
  if (auto* panel = p->GetComponent<rl::Panel>()) panel->SetAlpha(0);
  p->SetActive(true);
  TheManager::AlphaTweener(p);
  TheManager::ScaleTweener(scoreUi.mapCollectedBackground.get());
}

void MenuController::DiamondCollect(const std::string& diamondID) {
  SaveData::Batch pickup;  // the diamond and the mark that it was taken together or not at all
  SaveData::AddInt(PlayerKey(keys::kDiamond), 1);
  SaveData::SetInt(keys::DiamondCollected(TheManager::visit.currentPlayerName, diamondID), 1);
  if (auto* p = scoreUi.diamondCollectParent.get()) p->SetActive(true);
  if (auto* pivot = scoreUi.diamondCollectPivot.get()) {
    TheManager::RotationTweener(pivot);
    TheManager::AlphaTweener(pivot);
  }
  if (auto* vortex = scoreUi.diamondVortex.get()) {
    TheManager::AlphaTweener(vortex);
    TheManager::ScaleTweener(vortex);
    TheManager::RotationTweener(vortex);
  }
  TheManager::AddLevelPoints(100);
}

// With no diamond left the market opens and nothing is spent. Otherwise one diamond goes and the
// boost starts from its full length. Buying again during a boost restarts the time instead of
// adding to it: with 4 s left the player gets 10 s, not 14.
void MenuController::DoubleDrift() {
  if (SaveData::GetInt(PlayerKey(keys::kDiamond)) <= 0) {
    OpenMarket();
    return;
  }
  SaveData::AddInt(PlayerKey(keys::kDiamond), -1);
  // The running boost has to stop first. Left alive, it would reach its end earlier and set the
  // multiplier back to 1 while the new boost was still counting.
  if (doubleDriftCo_.id) StopSequence(doubleDriftCo_);
  doubleDriftCo_ = StartSequence(DoubleDriftBoost());
}

// Holds the multiplier at 2 while it runs, which AccumulateDrift applies to each metre of drift.
// The buy button is hidden for that time and comes back at the end.
rl::Sequence MenuController::DoubleDriftBoost() {
  if (auto* s = scoreUi.doubleDriftSlider.get()) s->SetValue(1, false);
  score.driftMultiplier = 2;
  if (auto* b = scoreUi.doubleDriftButton.get()) b->SetActive(false);
  if (auto* p = scoreUi.doubleDriftParent.get()) p->SetActive(true);
  // The slider runs down over the boost.
  const double start = engine().time().time;
  for (;;) {
    // Measured from the start time rather than summed per frame, so uneven frames do not add
    // error. After 2.5 s, 7.5 s are left and the slider stands at 0.75. The slider is set before
    // the exit test so that it also shows the end.
    const double left = kDoubleDriftSeconds - (engine().time().time - start);
    if (auto* s = scoreUi.doubleDriftSlider.get()) s->SetValue(float(left / kDoubleDriftSeconds), false);
    if (left <= 0) break;
    co_await rl::NextFrame();
  }
  if (auto* b = scoreUi.doubleDriftButton.get()) b->SetActive(true);
  if (auto* p = scoreUi.doubleDriftParent.get()) p->SetActive(false);
  score.driftMultiplier = 1;
  // Clears the handle so that the next DoubleDrift does not try to stop a sequence that has
  // already ended.
  doubleDriftCo_ = {};
}

// Acts once per burst. The burnedTires flag turns away a second hit, which would otherwise store
// the reduced 0.5 as the default grip and leave TireTrigger nothing better to restore.
void MenuController::BurnedTires() {
  rl::VehicleController* vc = TheManager::handles.carController.get();
  if (!vc || TheManager::visit.burnedTires) return;
  rl::WheelCollider* rl_ = vc->wheel(2);
  rl::WheelCollider* rr = vc->wheel(3);
  if (!rl_ || !rr) return;
  for (int i : {2, 3})
    if (auto* tire = TheManager::handles.tires[i].get()) tire->SetActive(false);
  TheManager::visit.burnedTires = true;
  // Must be read before the loop below lowers the values. One wheel's stiffness is kept and later
  // given back to both.
  score.defaultForwardFriction = rl_->forwardFriction.stiffness;
  score.defaultSidewaysFriction = rl_->sidewaysFriction.stiffness;
  for (rl::WheelCollider* w : {rl_, rr}) {
    w->forwardFriction.stiffness = kBurstTyreStiffness;
    w->sidewaysFriction.stiffness = kBurstTyreStiffness;
  }
  if (auto* fx = sound.effectAudioSource.get(); fx && sound.tireBlowClip) fx->PlayOneShot(sound.tireBlowClip);
}

// The effect plays and the trigger hides even when the tyres are whole. Grip is restored only
// after a burst, because BurnedTires is what fills in the default friction values. A null trigger
// is allowed, for pickups that hide themselves.
void MenuController::TireTrigger(rl::GameObject* trigger) {
  if (auto* e = scoreUi.tireCollectedEffect.get()) {
    e->SetActive(true);
    TheManager::AlphaTweener(e);
  }
  if (trigger) trigger->SetActive(false);
  if (auto* a = scoreUi.tiresAttentionParent.get()) a->SetActive(false);
  if (!TheManager::visit.burnedTires) return;
  for (int i : {2, 3})
    if (auto* tire = TheManager::handles.tires[i].get()) tire->SetActive(true);
  if (rl::VehicleController* vc = TheManager::handles.carController.get())
    for (int i : {2, 3})
      if (rl::WheelCollider* w = vc->wheel(i)) {
        w->forwardFriction.stiffness = score.defaultForwardFriction;
        w->sidewaysFriction.stiffness = score.defaultSidewaysFriction;
      }
  TheManager::visit.burnedTires = false;
}

void MenuController::DisableGeneralCash() {
  if (auto* p = scoreUi.generalCashParent.get()) p->SetActive(false);
}
void MenuController::DisableMapCollected() {
  if (auto* p = scoreUi.mapCollectedParent.get()) p->SetActive(false);
}
void MenuController::DisableDiamond() {
  if (auto* p = scoreUi.diamondCollectParent.get()) p->SetActive(false);
}

// ---- Operations callable by name ----

void MenuController::RegisterPickupOperations() {
  ExposeAll(this, {
                      {"DisableGeneralCash", &MenuController::DisableGeneralCash},
                      {"DisableMapCollected", &MenuController::DisableMapCollected},
                      {"DisableDiamond", &MenuController::DisableDiamond},
                      {"DoubleDrift", &MenuController::DoubleDrift},
                      {"BurnedTires", &MenuController::BurnedTires},
                      // New tyres that hide themselves and name the operation (the map's PickupTrigger).
                      {"TireTrigger", [](MenuController& m) { m.TireTrigger(nullptr); }},
                  });
}

}  // namespace redline
