// menu_world.cpp — the map controller's side of the world's volumes: restart zones that put the
// car back on the road, explosives, locked areas, shop entrances, repair and double-score
// pick-ups.
// Operations: RestartZone (and its sequence RestartZoneCar), CrashedCar, LockedMapInfo,
// DisableLockedMapInfo, ShopTrigger, EnterShop, RepairCarTrigger, DoubleScoreTrigger, DisableEffects,
// EnterNoGravityZone (and its sequence GravityEffect), ExitNoGravityZone, DisableGravityEffect,
// AudioReverbZoneEnter, AudioReverbZoneExit.
#include <random>

#include "core/scene_loader_manager.h"
#include "core/the_manager.h"
#include "gameplay/menu_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/label.h"
#include "platform/engine/templates.h"
#include "platform/audio/audio_clip.h"
#include "platform/ui/panel.h"
#include "platform/ui/tween_alpha.h"

namespace redline {

// A null transform does nothing. The position and rotation are passed on by value, so the sequence
// holds its own copies through its wait and no longer needs the restart object.
void MenuController::RestartZone(rl::GameObject* restartTransform) {
  if (!restartTransform) return;
  const rl::Transform& t = restartTransform->transform();
  StartSequence(RestartZoneCar(t.position(), t.rotation()));
}

// Runs in two halves around a one-second wait. The first shows the fader, takes control away and
// slows the car; the second puts the car at the restart point and gives control back. A missing
// car, body or controller only skips the steps that need it.
rl::Sequence MenuController::RestartZoneCar(rl::Vec3 position, rl::Quat rotation) {
  if (auto* f = hud.faderpanel.get()) f->SetActive(true);
  if (auto* f = hud.faderEvent.get()) {
    f->SetActive(true);
    TheManager::AlphaTweener(f);
  }
  rl::GameObject* car = TheManager::handles.carObject.get();
  rl::Rigidbody* body = car ? car->GetComponent<rl::Rigidbody>() : nullptr;
  rl::VehicleController* vc = TheManager::handles.carController.get();
  if (vc) vc->canControl = false;
  if (body) {
    // The car keeps a sixth of its velocity, so 30 becomes 5, and with gravity off it drifts
    // through the wait instead of falling further.
    body->SetVelocity(body->velocity() / 6.f);
    body->useGravity = false;
  }
  co_await rl::WaitSeconds(1);
  // The handles are read again because the car may have gone or been replaced during the wait; the
  // pointers taken before it must not be used from here on.
  car = TheManager::handles.carObject.get();
  body = car ? car->GetComponent<rl::Rigidbody>() : nullptr;
  vc = TheManager::handles.carController.get();
  if (body) body->useGravity = true;
  UseTPSCamera();
  if (vc) vc->canControl = true;
  if (car) {
    // Three units above the restart point, so the car drops onto the road instead of starting
    // inside it: a point at height 10 puts the car at 13.
    car->transform().SetPosition(position + rl::Vec3(0, 3, 0));
    car->transform().SetRotation(rotation);
  }
  if (body) {
    // Clears what is left of the slowed motion and any spin, which would otherwise carry the car
    // away from the restart point.
    body->SetVelocity(rl::Vec3(0));
    body->SetAngularVelocity(rl::Vec3(0));
  }
  HoldScoringUntilDriven();
  DisableFaderPanel();
}

// The wreck is decided before the sound, so an empty clip list silences the crash without
// preventing the damage. An intensity of 49 only plays a clip; 50 also wrecks the engine.
void MenuController::CrashedCar(int intensity) {
  // A blast this strong wrecks the engine: it smokes until the car is repaired.
  if (intensity >= 50) CrashedCarFinished();
  if (sound.crashHumanClips.empty()) return;
  // Seeded on the first crash that reaches this line and kept for later ones. The empty check
  // above also keeps the modulo below from dividing by zero.
  static std::mt19937 random{std::random_device{}()};
  const auto& clip = sound.crashHumanClips[random() % sound.crashHumanClips.size()];
  if (auto* fx = sound.effectAudioSource.get()) fx->PlayOneShot(clip);
}

// The name serves both as the title shown and as the key that picks the text, so it has to match
// these upper-case strings exactly.
void MenuController::LockedMapInfo(const std::string& mapName) {
  if (rl::Label* info = hud.lockedMapInfo.get()) {
    if (mapName == "PORT" || mapName == "COUNTRYSIDE")
      info->SetText("  New maps are coming soon! Wait for the next update!");
    else if (mapName == "BUY A CAR")
      info->SetText(
          "  You need to buy a car to explore the rest of the world! Complete the available challenges and drive "
          "to the CAR SHOP. Remember, you are driving your TEST car right now!");
  }
  if (rl::Label* title = hud.lockedMapTitle.get()) title->SetText(mapName);
  if (rl::GameObject* p = hud.lockedMapParent.get()) {
    p->SetActive(true);
    TheManager::AlphaTweener(p);
  }
}

void MenuController::DisableLockedMapInfo() {
  if (rl::GameObject* p = hud.lockedMapParent.get()) p->SetActive(false);
}

// With stayingInside false the panel is hidden and the shop name is not looked at. With true the
// panel is filled in for that shop and faded in.
void MenuController::ShopTrigger(const std::string& shopName, bool stayingInside) {
  rl::GameObject* p = hud.shopEnterParent.get();
  if (!stayingInside) {
    if (p) p->SetActive(false);
    return;
  }
  if (!p) return;
  // EnterShop reads this name back to learn which shop the car stands at, so it is set before the
  // panel appears.
  if (auto* opener = hud.shopEnterButtonOpener.get()) opener->sceneName = shopName;
  // Made transparent before it is activated, so the panel doesn't show at full strength ahead of
  // its fade.
  if (auto* panel = p->GetComponent<rl::Panel>()) panel->SetAlpha(0);
  TheManager::AlphaTweener(p);
  TheManager::PositionTweener(hud.shopEnterPivot.get());
  p->SetActive(true);
  if (shopName == "TuningShop") {
    if (auto* l = hud.shopEnterTitle.get()) l->SetText("TUNING SHOP");
    if (auto* l = hud.shopEnterDescriptionLabel.get()) l->SetText("Enter to install better car parts.");
  } else if (shopName == "CarShop") {
    if (auto* l = hud.shopEnterTitle.get()) l->SetText("CAR SHOP");
    if (auto* l = hud.shopEnterDescriptionLabel.get()) l->SetText("Enter to buy a new car.");
  }
}

// Takes no argument, so it can be called by name; the shop comes from what ShopTrigger stored. A
// missing opener yields an empty name, which fails the check below, and then nothing is saved or
// loaded.
void MenuController::EnterShop() {
  const SceneOpenerButton* opener = hud.shopEnterButtonOpener.get();
  const std::string shop = opener ? opener->sceneName : std::string();
  if (shop != "CarShop" && shop != "TuningShop") return;
  SaveCurrentValues();
  // Both shops load the same garage scene, and these two values tell them apart: "CarShop" opens
  // at "Showroom", "TuningShop" at "Upgrades".
  TheManager::scene.garageOpensAt = shop == "CarShop" ? "Showroom" : "Upgrades";
  TheManager::scene.returnToShop = shop;
  // Time scale is reset so that a paused or slowed map doesn't carry over into the load.
  engine().time().timeScale = 1;
  SceneLoaderManager::LoadThroughLoader("MainGarage");
}

// The trigger may be null: the operation registered by name passes null for pick-ups that hide
// themselves, and only the hiding step is skipped.
void MenuController::RepairCarTrigger(rl::GameObject* trigger) {
  if (auto* e = hud.repairedEffect.get()) {
    TheManager::AlphaTweener(e);
    e->SetActive(true);
  }
  if (trigger) trigger->SetActive(false);
  // The pick-up mends the body too, as the repair button does.
  TheManager::RepairCarBody();
  ClearCrashSigns();
}

void MenuController::DoubleScoreTrigger(rl::GameObject* trigger) {
  // Doubles whatever is showing at this moment: 350 becomes 700, a second pick-up makes it 1400,
  // and zero stays zero.
  score.scoreToShow *= 2;
  if (auto* e = hud.doubleScoreEffect.get()) {
    TheManager::AlphaTweener(e);
    e->SetActive(true);
  }
  if (trigger) trigger->SetActive(false);
}

// ---- No-gravity zones ----

void MenuController::FadeGravityEffect(float from, float to) {
  rl::GameObject* effect = hud.gravityEffect.get();
  if (!effect) return;
  // Entering and leaving a zone share this one tween, in opposite directions, so both ends are
  // rewritten before each fade starts.
  if (auto* fade = effect->GetComponent<rl::TweenAlpha>()) {
    fade->from = from;
    fade->to = to;
  }
  effect->SetActive(true);
  TheManager::AlphaTweener(effect);
}

void MenuController::EnterNoGravityZone() {
  rl::GameObject* car = TheManager::handles.carObject.get();
  if (auto* body = car ? car->GetComponent<rl::Rigidbody>() : nullptr) body->useGravity = false;
  FadeGravityEffect(0, 0.5f);
  // Loaded on the first entry and kept. A failed load leaves the clip null, so the sound is
  // skipped and the load is tried again next time.
  if (!sound.gravityLoopUp) sound.gravityLoopUp = engine().resources().Load<rl::AudioClip>("Audios/GravityLoopUp");
  if (auto* fx = sound.effectAudioSource.get(); fx && sound.gravityLoopUp) fx->PlayOneShot(sound.gravityLoopUp);
  // Stops a sequence still waiting from an earlier entry, since its handle is about to be
  // overwritten and could not be stopped afterwards.
  if (gravityCo_) StopSequence(gravityCo_);
  gravityCo_ = StartSequence(GravityEffect());
}

// Brings in the looping sound 0.87 seconds after entry. The sound object is created once under the
// controller and then only switched on and off. Clearing the handle at the end tells the enter and
// exit methods that nothing is left to stop.
rl::Sequence MenuController::GravityEffect() {
  co_await rl::WaitSeconds(0.87);
  if (!sound.gravitySoundObject) sound.gravitySoundObject = rl::Instantiate("Misc/GravitySound", gameObject());
  if (auto* o = sound.gravitySoundObject.get()) o->SetActive(true);
  gravityCo_ = {};
}

void MenuController::ExitNoGravityZone() {
  rl::GameObject* car = TheManager::handles.carObject.get();
  auto* body = car ? car->GetComponent<rl::Rigidbody>() : nullptr;
  // The body's gravity flag doubles as the record of being inside a zone, so a repeated exit, or
  // one without a car, changes nothing and plays no sound.
  if (!body || body->useGravity) return;
  body->useGravity = true;
  FadeGravityEffect(0.5f, 0);
  if (auto* o = sound.gravitySoundObject.get()) o->SetActive(false);
  if (!sound.gravityDownClip) sound.gravityDownClip = engine().resources().Load<rl::AudioClip>("Audios/GravityDown");
  if (auto* fx = sound.effectAudioSource.get(); fx && sound.gravityDownClip) fx->PlayOneShot(sound.gravityDownClip);
  // A car that crosses the zone in under 0.87 seconds leaves while the sequence still waits;
  // unless stopped, it would switch the sound on after the exit.
  if (gravityCo_) StopSequence(gravityCo_);
  gravityCo_ = {};
}

// FadeGravityEffect only ever activates the overlay, even when fading it out to zero, so switching
// it off is left to this operation.
void MenuController::DisableGravityEffect() {
  if (auto* e = hud.gravityEffect.get()) e->SetActive(false);
}

// ---- Reverb ----

void MenuController::AudioReverbZoneEnter() {
  if (auto* z = audioReverbZone.get()) z->SetActive(true);
}
void MenuController::AudioReverbZoneExit() {
  if (auto* z = audioReverbZone.get()) z->SetActive(false);
}

void MenuController::DisableEffects() {
  if (auto* e = hud.doubleScoreEffect.get()) e->SetActive(false);
  if (auto* e = hud.repairedEffect.get()) e->SetActive(false);
  if (auto* e = scoreUi.tireCollectedEffect.get()) e->SetActive(false);
}

// ---- Operations callable by name ----

void MenuController::RegisterWorldOperations() {
  // The strings are what callers use, so renaming a method must leave its string alone. Operations
  // that take a trigger are wrapped in lambdas that supply null.
  ExposeAll(this, {
                      {"DisableLockedMapInfo", &MenuController::DisableLockedMapInfo},
                      {"EnterShop", &MenuController::EnterShop},
                      {"DisableEffects", &MenuController::DisableEffects},
                      {"EnterNoGravityZone", &MenuController::EnterNoGravityZone},
                      {"ExitNoGravityZone", &MenuController::ExitNoGravityZone},
                      {"DisableGravityEffect", &MenuController::DisableGravityEffect},
                      {"AudioReverbZoneEnter", &MenuController::AudioReverbZoneEnter},
                      {"AudioReverbZoneExit", &MenuController::AudioReverbZoneExit},
                      // Pick-ups that hide themselves and name the operation (the map's PickupTrigger).
                      {"RepairCarTrigger", [](MenuController& m) { m.RepairCarTrigger(nullptr); }},
                      {"DoubleScoreTrigger", [](MenuController& m) { m.DoubleScoreTrigger(nullptr); }},
                      // Map content without arguments that does nothing on this map.
                      {"ActivateTerrain", [](MenuController&) {}},
                      {"DisableTerrain", [](MenuController&) {}},
                      {"ActivateCityProps", [](MenuController&) {}},
                      {"DisableCityProps", [](MenuController&) {}},
                  });
}

}  // namespace redline
