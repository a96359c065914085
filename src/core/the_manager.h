// the_manager.h — the state every scene shares, and the game's static operations.
//
// TheManager has static members only and lives for the process: the handles of the car
// built in the current scene, the current car's identity, choices and upgrade levels, the
// shared car materials, the performance working values, units and scene flags. Nothing
// here is saved; everything the player owns is in the save store.
//
// Operations by file:
//   the_manager.cpp   fields, tween utilities, lens flares, brake material, car sounds,
//                     nitro refill
//   progression.cpp   leagues, level points, prices and other readings
//   car_values.cpp    GetCurrentCarValues: the current car's level and part choices
//   car_paint.cpp     the shared materials: GetMaterials, SetPartColors; SetSuspension
//   performance.cpp   the car performance model
//   car_assembly.cpp  building a car for driving or display
#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"

namespace rl {
class Material;
class VehicleController;
class CarCameraRig;
class Light;
class ParticleSystem;
class AudioSource;
}  // namespace rl

namespace redline {

class CarKeeper;
class PartKeeperSimple;

class TheManager {
 public:
  TheManager() = delete;

  // ---- Progression tables ----
  static const std::array<std::string, 11> leagues;
  static const std::array<int, 11> requiredCups;

  // ---- Handles of the car built in the current scene (null once that scene is gone) ----
  static rl::Ref<rl::GameObject> carObject;
  static rl::Ref<rl::VehicleController> carController;
  static rl::Ref<rl::GameObject> mainGamePlayCam;  // the camera inside the driving rig
  static rl::Ref<rl::CarCameraRig> carCamera;
  static rl::Ref<CarKeeper> carKeeper;
  static rl::Ref<PartKeeperSimple> currentPartKeeperSimple;
  static rl::Ref<rl::GameObject> currentPartsPosition;
  static std::array<rl::Ref<rl::GameObject>, 4> currentWheelPositions;
  static rl::Ref<rl::GameObject> carPartsSimple;
  static std::vector<rl::Ref<rl::GameObject>> calipers;
  static rl::Ref<rl::GameObject> carStartTransform;
  static rl::Ref<rl::GameObject> headLightsParent;
  static rl::Ref<rl::Light> headLight;
  static rl::Ref<rl::GameObject> nosLightEffectParent;
  static std::vector<rl::Ref<rl::ParticleSystem>> nosLights;
  static rl::Ref<rl::GameObject> cinematicCameraPositionsParent;
  static rl::Ref<rl::AudioSource> offroadAudioSource;
  static std::shared_ptr<rl::Material> skidMat;
  static std::array<rl::Ref<rl::GameObject>, 4> rims;
  static std::array<rl::Ref<rl::GameObject>, 4> tires;
  static rl::Ref<rl::GameObject> brakeLensFlares, backLensFlares, reverseLensFlares, headLensFlares,
      indicatorLensFlares;
  static bool carInstantiated;

  // ---- Identity, customisation and upgrade levels of the current car ----
  static std::string currentCarID;
  static int currentCarLevel;
  static std::string currentRimID, currentTireSizeID, currentTireType, currentVinylID, currentVinylType;
  static int currentEngineLevel, currentTransmissionLevel, currentTurboLevel, currentTireLevel,
      currentSuspensionLevel, currentNitroLevel;

  // ---- Performance working values ----
  static float engineTorqueToSet, maxSpeedToSet, steerHelperToSet, gearDelayToSet, turboToSet, extraNosToSet,
      currentOffroadAbility, transmissionBarMultiplier, normalizedTorque, normalizedHandling, normalizedOffroad,
      maxNosTank;

  // ---- Materials shared by every car ----
  static std::shared_ptr<rl::Material> carMainMaterial, hoodMat, roofMat, spoilerMat, caliperMat, windowMat,
      sideBackWindowMat, rimMat, brakeLightMat, carLedMat;
  static constexpr float softnessMultiplier = 0.92f;
  static constexpr float paintMetallic = 0;
  static constexpr float brakeLightsOnDefaultEmmision = 0.5f;
  static float stockFrontPositionX, stockRearPositionX;

  // ---- Scene and visit state ----
  static std::string currentScene;
  static bool menu;
  static std::string currentPlayerName;
  static int mainGarageOpenedCount;
  static float theGameHour;
  static bool trafficMode;
  static bool driftMode, driftExtremeMode, dontApplyDownforce;
  static rl::Ref<rl::GameObject> cameraPosition;
  static float currentHeadLensFlareStrenght;
  static float mileMultiplier;
  static std::string currentSpeedUnit, currentDistanceUnit;
  static bool boosting;
  static float lastFov;
  static bool useBlurEffect;
  static bool burnedTires;
  static float tireTime, durability;
  static rl::Ref<rl::GameObject> marketParent;
  static float lastWatchedRewarded;  // seconds of play time
  static bool rewardedGameplayWatched;
  static std::string currentMapID;

  // ---- Tween utilities: enable the named tween component of a UI object and replay it ----
  static void AlphaTweener(rl::GameObject* objectToTween);
  static void PositionTweener(rl::GameObject* objectToTween);
  static void ScaleTweener(rl::GameObject* objectToTween);
  static void RotationTweener(rl::GameObject* objectToTween);
  static void ColorTweener(rl::GameObject* objectToTween);

  // ---- Car utilities ----
  // Enables or disables the audio sources on active objects of the car.
  static void EnableCarSounds(bool enabledSources);
  // Brake and reverse light flares for the pedal, by the car's gear direction; `direction`
  // +1 forward, 0 neutral, -1 reverse (no car: neutral).
  static void SetActiveLensFlares(bool active);
  static void SetActiveLensFlares(bool active, int direction);
  // "_Intensity" of the brake-light material = 2 x emmissive.
  static void SetBrakeMaterial(float emmissive);
  // Fills the current car's nitro tank: its nitro amount = maxNosTank.
  static void RefillNOSTank();

  // ---- Progression ----
  static int currentCup();
  static std::string currentLeague(int cup);
  // League number of the league named `s`, or -1 for a name that is no league.
  static int currentEventLevel(std::string_view s);
  static void AddLevelPoints(float levelPoint);
  static float currentLevelPointMultiplier();
  static float currentCarPointMultiplier();
  static float currentCarAttraction();
  static int partPrice(int price);
  static int paintPrice(int price);
  static float stockCarViewDistance();
  static int currentGearShiftingType();
  static int currentGraphicsLevel();
  static bool shouldRewardedVideoEnabled();

  // ---- Performance model (performance.cpp) ----
  static void GetCurrentPerformanceValues();
  static void GetStockPerformanceValues();
  static void GetPerformanceValues();
  static void GetNormalizedPerformanceValues(bool getRealStockValues);
  static void SetCarPerformance();
  // The nitro tank for a nitro level: 100, 200 from level 8, 300 from level 15.
  static float NosTankFor(int nitroLevel);
  // The nitro button's extra nitro share, set with the car's performance.
  static float extraNos;

  // ---- Car assembly (car_assembly.cpp); each returns false after logging the failed step ----
  // Rim scale for a tyre size id ("010" 1.21 ... "070" 0.75; anything else 1).
  static float CurrentRimSize(const std::string& tireSizeID);
  static bool CreateCarForGamePlay(rl::GameObject* carPrefabPosition);
  static bool CreateCarForMenu(rl::GameObject* carPartsPosition, bool getCar);
  static bool InstantiateCarCamera();
  static bool InstantiateCarPrefab(rl::GameObject* carPosition);
  static bool InstantiateCarPartsSimple(rl::GameObject* simplePartPosition);
  static bool InstantiateBodyParts(bool menu);
  // Rims and tyres at four wheel anchors (rims scaled for the tyre size).
  static bool InstantiateWheels(const std::array<rl::Ref<rl::GameObject>, 4>& anchors, const std::string& rimID,
                                const std::string& tireType, const std::string& tireSizeID,
                                std::array<rl::Ref<rl::GameObject>, 4>& rimsOut,
                                std::array<rl::Ref<rl::GameObject>, 4>& tiresOut);
  // The underglow projector made from a shadow projector: 0.1 lower, 1.15 times the size.
  static rl::GameObject* MakeLedProjector(rl::GameObject* shadowProjector);
  // The head and rear lens-flare pivots of a car, 4.5 m ahead of and behind its parts.
  static void MakeLensPivots(CarKeeper& keeper, rl::GameObject* partsPosition);

  // ---- Current car ----
  static void GetCurrentCarValues(bool getRealCarValues);
  static void GetMaterials();
  // Paints the shared materials from currentCarID's keys (needs GetMaterials and
  // GetCurrentCarValues first).
  static void SetPartColors();
  // Camber (degrees) and suspension travel (m) of the current car's four wheels; camber also
  // widens the track, twice as much at the rear.
  static void SetSuspension(float camberValue, float heightValue);

  // Nearest integer, halves to the even neighbour.
  static int Nearest(float x);
};

}  // namespace redline
