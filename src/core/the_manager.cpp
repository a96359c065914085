/*
 * Holds the one copy of the game's shared state, in groups that scenes read and write directly,
 * and the small operations that act on it. The car operations take their car, material and
 * performance values from those groups, so these must be filled before a call can have an effect.
 * A handle that is null is skipped quietly, while a tween that cannot be replayed logs a warning.
 */
#include "core/the_manager.h"

#include <cmath>

#include "core/car_keeper.h"
#include "core/car_parts.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/car_camera_rig.h"
#include "platform/render/light.h"
#include "platform/ui/label.h"
#include "platform/render/particle_system.h"
#include "platform/engine/log.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/material.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_color.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/tween_rotation.h"
#include "platform/ui/tween_scale.h"

namespace redline {

const std::array<std::string, 11> TheManager::leagues = {"UNRANKED",   "NOVICE",   "ROOKIE", "COMPETITOR",
                                                         "CHALLENGER", "RACER",    "PRO",    "SUPERIOR",
                                                         "MASTER",     "CHAMPION", "LEGEND"};
// Goes index by index with leagues: 500 cups stands beside CHALLENGER, both at index 4. A league
// added to one table needs its entry at the same place in the other.
const std::array<int, 11> TheManager::requiredCups = {0, 5, 50, 200, 500, 1200, 2000, 3100, 4500, 6000, 7900};

TheManager::CarHandles TheManager::handles;
TheManager::CurrentCar TheManager::currentCar;
TheManager::PerformanceValues TheManager::perf;
TheManager::CarMaterials TheManager::materials;
TheManager::SceneFlags TheManager::scene;
TheManager::Units TheManager::units;
TheManager::VisitState TheManager::visit;
TheManager::MapInfo TheManager::mapInfo;

// Assigning {} brings back the defaults written in the header, not plain zeros: mileMultiplier
// returns to 1 and lastWatchedRewarded to -1800.
void TheManager::Reset() {
  handles = {};
  currentCar = {};
  perf = {};
  materials = {};
  scene = {};
  units = {};
  visit = {};
  mapInfo = {};
}

namespace {
template <class T>
void ReplayTween(rl::GameObject* obj, const char* what) {
  if (!obj) {
    rl::LogWarning(std::string(what) + ": no object to tween");
    return;
  }
  auto* tween = obj->GetComponent<T>();
  if (!tween) {
    rl::LogWarning(std::string(what) + ": \"" + obj->name() + "\" has no such tween");
    return;
  }
  // The rewind comes before the play, so a tween that has already run to its end plays again from
  // its start.
  tween->SetEnabled(true);
  tween->ResetToBeginning();
  tween->PlayForward();
}
}  // namespace

void TheManager::AlphaTweener(rl::GameObject* o) { ReplayTween<rl::TweenAlpha>(o, "AlphaTweener"); }
void TheManager::PositionTweener(rl::GameObject* o) { ReplayTween<rl::TweenPosition>(o, "PositionTweener"); }
void TheManager::ScaleTweener(rl::GameObject* o) { ReplayTween<rl::TweenScale>(o, "ScaleTweener"); }
void TheManager::RotationTweener(rl::GameObject* o) { ReplayTween<rl::TweenRotation>(o, "RotationTweener"); }
void TheManager::ColorTweener(rl::GameObject* o) { ReplayTween<rl::TweenColor>(o, "ColorTweener"); }

void TheManager::EnableCarSounds(bool enabledSources) {
  rl::GameObject* car = handles.carObject.get();
  if (!car) return;
  std::vector<rl::AudioSource*> sources;
  car->GetComponentsInChildren(sources, /*includeInactive=*/false);
  for (auto* s : sources) s->SetEnabled(enabledSources);
}

void TheManager::SetActiveLensFlares(bool active, int direction) {
  if (direction == 1 && handles.brakeLensFlares) handles.brakeLensFlares->SetActive(active);
  // Runs for every direction, so forward and neutral both turn the reverse flares off; for -1 the
  // block below sets them again. Neutral leaves the brake flares as they were.
  if (handles.reverseLensFlares) handles.reverseLensFlares->SetActive(false);
  if (direction == -1) {
    if (handles.reverseLensFlares) handles.reverseLensFlares->SetActive(active);
    if (handles.brakeLensFlares) handles.brakeLensFlares->SetActive(false);
  }
}

void TheManager::SetActiveLensFlares(bool active) {
  const rl::VehicleController* car = handles.carController.get();
  SetActiveLensFlares(active, car ? car->direction() : 0);
}

void TheManager::SetBrakeMaterial(float emmissive) {
  // The default of 0.5 for lit brake lights gives an intensity of 1.
  if (materials.brakeLightMat) materials.brakeLightMat->SetFloat("_Intensity", 2.f * emmissive);
}

void TheManager::RefillNOSTank() {
  // maxNosTank starts at 0, so a refill before perf is filled would empty the tank.
  if (rl::VehicleController* car = handles.carController.get()) car->NoS = perf.maxNosTank;
}

void TheManager::RepairCarBody() {
  if (rl::VehicleController* car = handles.carController.get()) car->repairNow = true;
}

// nearbyint follows the current rounding mode, which by default gives 2 for 2.5 and 4 for 3.5.
int TheManager::Nearest(float x) { return int(std::nearbyint(x)); }

}  // namespace redline
