// the_manager.h — the state every scene shares, and the game's static operations.
//
// TheManager has static members only and lives for the process: the handles of the car
// built in the current scene, the current car's identity, choices and upgrade levels, the
// shared car materials, the performance working values, units and scene flags. Nothing
// here is saved; everything the player owns is in the save store.
//
// Operations by file:
//   the_manager.cpp   fields, tween utilities, lens flares, brake material, car sounds
//   progression.cpp   leagues, level points, prices and other readings
//   car_values.cpp    GetCurrentCarValues: the current car's level and part choices
//   car_paint.cpp     GetMaterials and the shared materials
//   performance.cpp   the car performance model
#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"

namespace rl {
class Material;
class VehicleController;
}  // namespace rl

namespace redline {

class TheManager {
 public:
  TheManager() = delete;

  // ---- Progression tables ----
  static const std::array<std::string, 11> leagues;
  static const std::array<int, 11> requiredCups;

  // ---- Handles of the car built in the current scene (null once that scene is gone) ----
  static rl::Ref<rl::GameObject> carObject;
  static rl::Ref<rl::VehicleController> carController;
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

  // ---- Current car ----
  static void GetCurrentCarValues(bool getRealCarValues);
  static void GetMaterials();

  // Nearest integer, halves to the even neighbour.
  static int Nearest(float x);
};

}  // namespace redline
