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
//   car_paint.cpp     the shared materials: GetMaterials, SetPartColors; the stance: SetSuspension,
//                     CamberTrackWidening, DrivenSuspensionHeight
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
class Label;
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
  struct CarHandles {
    rl::Ref<rl::GameObject> carObject;
    rl::Ref<rl::VehicleController> carController;
    rl::Ref<rl::GameObject> mainGamePlayCam;  // the camera inside the driving rig
    rl::Ref<rl::CarCameraRig> carCamera;
    rl::Ref<CarKeeper> carKeeper;
    rl::Ref<PartKeeperSimple> currentPartKeeperSimple;
    rl::Ref<rl::GameObject> currentPartsPosition;
    std::array<rl::Ref<rl::GameObject>, 4> currentWheelPositions{};
    rl::Ref<rl::GameObject> carPartsSimple;
    std::vector<rl::Ref<rl::GameObject>> calipers;
    rl::Ref<rl::GameObject> carStartTransform;
    rl::Ref<rl::GameObject> headLightsParent;
    rl::Ref<rl::Light> headLight;
    rl::Ref<rl::GameObject> nosLightEffectParent;
    std::vector<rl::Ref<rl::ParticleSystem>> nosLights;
    rl::Ref<rl::GameObject> cinematicCameraPositionsParent;
    rl::Ref<rl::AudioSource> offroadAudioSource;
    std::shared_ptr<rl::Material> skidMat;
    std::array<rl::Ref<rl::GameObject>, 4> rims{};
    std::array<rl::Ref<rl::GameObject>, 4> tires{};
    rl::Ref<rl::GameObject> brakeLensFlares, backLensFlares, reverseLensFlares, headLensFlares, indicatorLensFlares;
    rl::Ref<rl::GameObject> cameraPosition;  // where the driving rig's camera hangs on the car
    bool carInstantiated = false;
  };
  static CarHandles handles;

  // ---- Identity, customisation and upgrade levels of the current car ----
  struct CurrentCar {
    std::string currentCarID;
    int currentCarLevel = 0;
    std::string currentRimID, currentTireSizeID, currentTireType, currentVinylID, currentVinylType;
    int currentEngineLevel = 0, currentTransmissionLevel = 0, currentTurboLevel = 0, currentTireLevel = 0,
        currentSuspensionLevel = 0, currentNitroLevel = 0;
    // The stock track of the car's wheels (x of the front and rear anchors), before camber widens it.
    float stockFrontPositionX = 0, stockRearPositionX = 0;
  };
  static CurrentCar currentCar;

  // ---- Performance working values ----
  struct PerformanceValues {
    float engineTorqueToSet = 0, maxSpeedToSet = 0, steerHelperToSet = 0, gearDelayToSet = 0, turboToSet = 0,
          extraNosToSet = 0, currentOffroadAbility = 0, transmissionBarMultiplier = 0, normalizedTorque = 0,
          normalizedHandling = 0, normalizedOffroad = 0, maxNosTank = 0;
    // The nitro button's extra nitro share, set with the car's performance.
    float extraNos = 0;
  };
  static PerformanceValues perf;

  // ---- Materials shared by every car ----
  struct CarMaterials {
    std::shared_ptr<rl::Material> carMainMaterial, hoodMat, roofMat, spoilerMat, caliperMat, windowMat,
        sideBackWindowMat, rimMat, brakeLightMat, carLedMat;
  };
  static CarMaterials materials;
  static constexpr float softnessMultiplier = 0.92f;
  static constexpr float paintMetallic = 0;
  static constexpr float brakeLightsOnDefaultEmmision = 0.5f;

  // ---- Scene flags ----
  struct SceneFlags {
    std::string currentScene;
    bool menu = false;
    bool trafficMode = false;
    bool driftMode = false, driftExtremeMode = false, dontApplyDownforce = false;
    bool useBlurEffect = false;
    rl::Ref<rl::GameObject> marketParent;        // the bank panel, kept across scenes
    rl::Ref<rl::GameObject> currentEventParent;  // the map's event markers, hidden during an event
    std::string currentMapID;
    // A shop entered from a map: the garage opens at its screen ("Showroom" for the car shop,
    // "Upgrades" for the tuning shop) and the next map start puts the car at that shop's door.
    std::string garageOpensAt, returnToShop;
  };
  static SceneFlags scene;

  // ---- Units of distances and speeds on screen ----
  struct Units {
    float mileMultiplier = 1;  // 1 for kilometres, 0.621371 for miles
    std::string currentSpeedUnit = "KPH", currentDistanceUnit = "KM";
  };
  static Units units;

  // ---- Visit state: what a session of play carries from scene to scene ----
  struct VisitState {
    std::string currentPlayerName;
    int mainGarageOpenedCount = 0;
    float theGameHour = 0;
    float currentHeadLensFlareStrenght = 0;
    bool boosting = false;
    float lastFov = 0;
    bool burnedTires = false;
    float tireTime = 0, durability = 0;
    float lastWatchedRewarded = -1800;  // seconds of play time
    bool rewardedGameplayWatched = false;
  };
  static VisitState visit;

  // ---- The full map screen's shared event popup (made by the map scene's screens) ----
  struct MapInfo {
    rl::Ref<rl::GameObject> mapChallengeInfoParent;
    rl::Ref<rl::Label> mapChallengeBetLabel, mapChallengeNameLabel;
  };
  static MapInfo mapInfo;

  // Every group back to its start values, as at process start (tests start from here).
  static void Reset();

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
  // Raises the current car's repair-now flag: its dented body is restored on the next physics
  // step (no car: nothing).
  static void RepairCarBody();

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
  // The six upgrade tracks' levels of one car.
  struct UpgradeLevels {
    int engine = 0, transmission = 0, turbo = 0, tire = 0, suspension = 0, nitro = 0;
  };
  // What GetPerformanceValues adds for the levels, on any car's stock values (steps 2-11).
  static void AddUpgradeEffects(PerformanceValues& values, const UpgradeLevels& levels);
  static void GetNormalizedPerformanceValues(bool getRealStockValues);
  static void SetCarPerformance();
  // The nitro tank for a nitro level: 100, 200 from level 8, 300 from level 15.
  static float NosTankFor(int nitroLevel);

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
  // How far a camber of `camberValue` moves a wheel outwards (m): the rear twice the front.
  static float CamberTrackWidening(float camberValue, bool front);
  // The suspension travel a car is driven with for its stored ride height (m): within what it
  // can drive on.
  static float DrivenSuspensionHeight(float storedHeight);

  // Nearest integer, halves to the even neighbour.
  static int Nearest(float x);
};

}  // namespace redline
