#include "core/the_manager.h"

#include <cmath>

#include "core/car_keeper.h"
#include "core/car_parts.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/car_camera_rig.h"
#include "platform/render/light.h"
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

const std::array<std::string, 11> TheManager::leagues = {"UNRANKED", "NOVICE",   "ROOKIE", "COMPETITOR",
                                                         "CHALLENGER", "RACER", "PRO",    "SUPERIOR",
                                                         "MASTER",   "CHAMPION", "LEGEND"};
const std::array<int, 11> TheManager::requiredCups = {0, 5, 50, 200, 500, 1200, 2000, 3100, 4500, 6000, 7900};

rl::Ref<rl::GameObject> TheManager::carObject;
rl::Ref<rl::VehicleController> TheManager::carController;
rl::Ref<rl::GameObject> TheManager::mainGamePlayCam;
rl::Ref<rl::CarCameraRig> TheManager::carCamera;
rl::Ref<CarKeeper> TheManager::carKeeper;
rl::Ref<PartKeeperSimple> TheManager::currentPartKeeperSimple;
rl::Ref<rl::GameObject> TheManager::currentPartsPosition;
std::array<rl::Ref<rl::GameObject>, 4> TheManager::currentWheelPositions{};
rl::Ref<rl::GameObject> TheManager::carPartsSimple;
std::vector<rl::Ref<rl::GameObject>> TheManager::calipers;
rl::Ref<rl::GameObject> TheManager::carStartTransform;
rl::Ref<rl::GameObject> TheManager::headLightsParent;
rl::Ref<rl::Light> TheManager::headLight;
rl::Ref<rl::GameObject> TheManager::nosLightEffectParent;
std::vector<rl::Ref<rl::ParticleSystem>> TheManager::nosLights;
rl::Ref<rl::GameObject> TheManager::cinematicCameraPositionsParent;
rl::Ref<rl::AudioSource> TheManager::offroadAudioSource;
std::shared_ptr<rl::Material> TheManager::skidMat;
std::array<rl::Ref<rl::GameObject>, 4> TheManager::rims{};
std::array<rl::Ref<rl::GameObject>, 4> TheManager::tires{};
rl::Ref<rl::GameObject> TheManager::brakeLensFlares, TheManager::backLensFlares, TheManager::reverseLensFlares,
    TheManager::headLensFlares, TheManager::indicatorLensFlares;
bool TheManager::carInstantiated = false;

std::string TheManager::currentCarID;
int TheManager::currentCarLevel = 0;
std::string TheManager::currentRimID, TheManager::currentTireSizeID, TheManager::currentTireType,
    TheManager::currentVinylID, TheManager::currentVinylType;
int TheManager::currentEngineLevel = 0, TheManager::currentTransmissionLevel = 0, TheManager::currentTurboLevel = 0,
    TheManager::currentTireLevel = 0, TheManager::currentSuspensionLevel = 0, TheManager::currentNitroLevel = 0;

float TheManager::engineTorqueToSet = 0, TheManager::maxSpeedToSet = 0, TheManager::steerHelperToSet = 0,
      TheManager::gearDelayToSet = 0, TheManager::turboToSet = 0, TheManager::extraNosToSet = 0,
      TheManager::currentOffroadAbility = 0, TheManager::transmissionBarMultiplier = 0,
      TheManager::normalizedTorque = 0, TheManager::normalizedHandling = 0, TheManager::normalizedOffroad = 0,
      TheManager::maxNosTank = 0;

std::shared_ptr<rl::Material> TheManager::carMainMaterial, TheManager::hoodMat, TheManager::roofMat,
    TheManager::spoilerMat, TheManager::caliperMat, TheManager::windowMat, TheManager::sideBackWindowMat,
    TheManager::rimMat, TheManager::brakeLightMat, TheManager::carLedMat;
float TheManager::stockFrontPositionX = 0, TheManager::stockRearPositionX = 0;

std::string TheManager::currentScene;
bool TheManager::menu = false;
std::string TheManager::currentPlayerName;
int TheManager::mainGarageOpenedCount = 0;
float TheManager::theGameHour = 0;
bool TheManager::trafficMode = false;
bool TheManager::driftMode = false, TheManager::driftExtremeMode = false, TheManager::dontApplyDownforce = false;
rl::Ref<rl::GameObject> TheManager::cameraPosition;
float TheManager::currentHeadLensFlareStrenght = 0;
float TheManager::mileMultiplier = 1;
std::string TheManager::currentSpeedUnit = "KPH", TheManager::currentDistanceUnit = "KM";
bool TheManager::boosting = false;
float TheManager::lastFov = 0;
bool TheManager::useBlurEffect = false;
bool TheManager::burnedTires = false;
float TheManager::tireTime = 0, TheManager::durability = 0;
rl::Ref<rl::GameObject> TheManager::marketParent;
float TheManager::lastWatchedRewarded = -1800;
bool TheManager::rewardedGameplayWatched = false;
std::string TheManager::currentMapID;
float TheManager::extraNos = 0;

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
  rl::GameObject* car = carObject.get();
  if (!car) return;
  std::vector<rl::AudioSource*> sources;
  car->GetComponentsInChildren(sources, /*includeInactive=*/false);
  for (auto* s : sources) s->SetEnabled(enabledSources);
}

void TheManager::SetActiveLensFlares(bool active, int direction) {
  if (direction == 1 && brakeLensFlares) brakeLensFlares->SetActive(active);
  if (reverseLensFlares) reverseLensFlares->SetActive(false);
  if (direction == -1) {
    if (reverseLensFlares) reverseLensFlares->SetActive(active);
    if (brakeLensFlares) brakeLensFlares->SetActive(false);
  }
}

void TheManager::SetActiveLensFlares(bool active) {
  const rl::VehicleController* car = carController.get();
  SetActiveLensFlares(active, car ? car->direction() : 0);
}

void TheManager::SetBrakeMaterial(float emmissive) {
  if (brakeLightMat) brakeLightMat->SetFloat("_Intensity", 2.f * emmissive);
}

void TheManager::RefillNOSTank() {
  if (rl::VehicleController* car = carController.get()) car->NoS = maxNosTank;
}

int TheManager::Nearest(float x) { return int(std::nearbyint(x)); }

}  // namespace redline
