// menu_controller.h — the map scene's controller: everything the player sees and does while
// driving. One class; its operations live in several files by concern:
//   menu_start.cpp     Awake, AwakeCall, StartCall, the per-frame loop (Update), distance sampling
//                      and the driving statistics, releasing the inputs, small HUD operations
//   menu_hud.cpp       the speedometer, gear, rev needle, nitro gauge, wrong-way watch, top bar,
//                      messages
//   menu_scoring.cpp   drift and jump scores, the cash bonus, nitro refill, best scores
//   menu_pickups.cpp   cash notes, items, diamonds, double drift, tyre burst and new tyres,
//                      rewarded videos
//   menu_world.cpp     reactions to the world's volumes: restart zones, explosives, locked
//                      areas, shop entrances, repair and double-score pick-ups, no-gravity
//                      and reverb zones
//   menu_settings.cpp  camera views, input layouts, sensitivities, GUI size, gears, driving
//                      aids, headlights, units, volume, view distance, reset and repair
//   menu_pause.cpp     pause and resume over the frozen, blurred map; the market overlay
//   menu_leave.cpp     back to the garage and restarting the map
// Each of these files registers the operations it owns as callable by name. The widgets are made
// by the screen builders (hud.cpp, screens_pause.cpp), which fill the widget groups below
// (hud, scoreUi, pauseUi); every widget carries its field's name as its object name.
#pragma once
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace rl {
class Label;
class Sprite;
class Slider;
class Button;
class AudioSource;
struct AudioClip;
class BlurEffect;
}  // namespace rl

namespace redline {

class CarCollision;
class SceneOpenerButton;
class EventProperties;

class MenuController : public rl::Component {
 public:
  static MenuController* Instance;
  static float defMinFOV, defMaxFOV;  // the chase camera's field of view at map start (degrees)

  // ---- Widgets of the driving HUD (hud.cpp) ----
  struct HudUi {
    rl::Ref<rl::GameObject> gamePlayParent, allGamePlayButtons;
    rl::Ref<rl::Label> speedLabel, gearLabel;
    rl::Ref<rl::Sprite> rpmArrowGui;
    rl::Ref<rl::GameObject> nosParent, nosPivot;
    rl::Ref<rl::Sprite> nosTankRate, nosTankRateTwo, nosTankRateThree;
    rl::Ref<rl::GameObject> topBarParent;
    rl::Ref<rl::Label> cashLabel, diamondLabel;
    rl::Ref<rl::GameObject> messageParent, messagePivot;
    rl::Ref<rl::Label> messageLabel;
    rl::Ref<rl::GameObject> wrongWayParent;
    rl::Ref<rl::GameObject> faderpanel, faderstart, faderEvent, sceneLoadFade, flashEventContinue;
    rl::Ref<rl::GameObject> arrowsControllerParent, steeringControllerParent, tiltControllerParent;
    rl::Ref<rl::GameObject> steeringWheelController;
    rl::Ref<rl::GameObject> manualGearShiftingParent;
    rl::Ref<rl::Button> headLightButton;
    rl::Ref<rl::GameObject> headlightsOnObject, headlightsOffObject;
    std::vector<rl::Ref<rl::GameObject>> guiScalePivots;
    std::vector<rl::Ref<rl::Label>> KMLabels, KMHLabels;
    rl::Ref<rl::GameObject> crashedWarningParent, repairedEffect, doubleScoreEffect, gravityEffect;
    rl::Ref<rl::GameObject> lockedMapParent;
    rl::Ref<rl::Label> lockedMapTitle, lockedMapInfo;
    rl::Ref<rl::GameObject> shopEnterParent, shopEnterPivot;
    rl::Ref<rl::Label> shopEnterTitle, shopEnterDescriptionLabel;
    rl::Ref<SceneOpenerButton> shopEnterButtonOpener;
    rl::Ref<rl::GameObject> eventTriggerParent;
  } hud;

  // ---- Widgets of the score popups (hud.cpp) ----
  struct ScoreUi {
    rl::Ref<rl::GameObject> scorePopupParent, scorePopupParentScale;
    rl::Ref<rl::Label> scoreLabel, scoreTypeLabel, driftMultiplierLabel;
    rl::Ref<rl::GameObject> cashBonusParent, bonusCashPivot;
    rl::Ref<rl::Label> bonusCashLabel, extraNosLabel;
    rl::Ref<rl::GameObject> bestScoreParent, bestScoreEffect;
    rl::Ref<rl::Label> bestScoreLabel, bestScoreTextLabel;
    rl::Ref<rl::GameObject> generalCashParent, generalCashPivot;
    rl::Ref<rl::Label> generalCashLabel;
    rl::Ref<rl::GameObject> mapCollectedParent, mapCollectedBackground;
    rl::Ref<rl::GameObject> diamondCollectParent, diamondCollectPivot, diamondVortex;
    rl::Ref<rl::GameObject> tireCollectedEffect, tiresAttentionParent;
    rl::Ref<rl::GameObject> doubleDriftButton, doubleDriftParent;
    rl::Ref<rl::Slider> doubleDriftSlider;
    rl::Ref<rl::GameObject> rewardedVideoButton, rewardedVideoGameplayButtonObject, rewardAdSuccessParent;
  } scoreUi;

  // ---- Widgets of the pause menu and its settings tab (screens_pause.cpp) ----
  struct PauseUi {
    rl::Ref<rl::GameObject> pauseParent, pauseGeneralParent, pauseSettingsParent;
    rl::Ref<rl::GameObject> pauseGeneralActivatedSprite, pauseSettingsActivatedSprite;
    rl::Ref<rl::Label> pauseDriveLabel, pauseDriftLabel, pauseJumpLabel;
    rl::Ref<rl::Label> pauseBestLabel;  // the car's best drift and jump
    rl::Ref<rl::Button> arrowsActivateButton, steeringactivateButton, tiltActivateButton;
    rl::Ref<rl::Button> EnableManualShiftingButton, EnableAutomaticShiftingButton;
    rl::Ref<rl::Button> kmButton, mileButton;
    rl::Ref<rl::GameObject> absOnObject, absOffObject, espOnObject, espOffObject, driftOnObject, gripOnObject;
    rl::Ref<rl::Slider> arrowSensitivitySlider, steeringWheelSensitivitySlider, tiltSensitivitySlider,
        guiSizeSlider, audioVolumeSlider, cameraViewDistanceSlider;
  } pauseUi;

  // ---- The visit's driving statistics (distances in kilometres) ----
  struct Statistics {
    float driveKM = 0, driftKM = 0, jumpKM = 0;
    float startedDriveKM = 0, startedCarDriveKM = 0, startedDriftKM = 0, startedJumpKM = 0;
    rl::Vec3 lastCarPosition{0}, currentCarPosition{0};
  } stats;

  // ---- The drift or jump in progress (distances in metres) ----
  struct Score {
    float scoreToShow = 0;
    std::string scoreType;  // "drift" or "jump"
    bool driftActivated = false;
    rl::Vec3 prevDriftPoint{0};
    bool jumpActivated = false;
    rl::Vec3 jumpedPoint{0};
    float driftMultiplier = 1;
    bool cashBonusActive = false;
    float bonusStartedScore = 0;
    int bonusCashTemp = 0;
    float bestDriftScore = 0, bestJumpScore = 0;
    float nosDif = 0, extraNos = 0;
    bool driftEventMode = false, collidedDrifting = false;
    bool jumpXActivated = false, jumpXStarted = false;
    int requiredMeter = 0;
    float currentDriftPoints = 0;
    float defaultForwardFriction = 1, defaultSidewaysFriction = 1;
    // A car just placed (map start, restart zone, reset) scores nothing until its driver has
    // driven it: being pushed or dropped is not a drift or a jump.
    bool heldUntilDriven = true;
  } score;

  // ---- Views and car settings ----
  struct View {
    std::string currentCameraMode = "TPS";  // "TPS", "Hood", "Inside" or "Cinematic"
    int currentCameraModeNumber = 0;        // 0 chase view, 1 hood view
    bool usingCinematicCamera = false;
    float stockTpsHeight = 2;
    bool headLightsOn = false;
    rl::Color controllerActivatedColor{1.0f, 0.62f, 0.1f, 1};
    rl::Color controllerDefaultColor{0.16f, 0.18f, 0.24f, 1};
  } view;

  // ---- Wrong-way watch ----
  struct WrongWay {
    bool activateWrongWay = false, wrongWay = false, wrongWayStarted = false;
    float closestDistance = 1000000, distanceFromCheckpoint = 0, wrongWayDistance = 0;
    rl::Vec3 wrongWayStartedPosition{0};
    rl::Ref<rl::GameObject> checkpointCollider;
  } wrong;

  // ---- Sound ----
  struct Sound {
    rl::Ref<rl::AudioSource> musicAudioSource, clickAudioSource, effectAudioSource;
    std::shared_ptr<rl::AudioClip> musicClip, generalClick, tireBlowClip;
    std::shared_ptr<rl::AudioClip> gravityLoopUp, gravityDownClip;  // loaded on first use
    rl::Ref<rl::GameObject> gravitySoundObject;                      // made on first use
    std::vector<std::shared_ptr<rl::AudioClip>> crashHumanClips;
  } sound;

  // ---- Flags and links ----
  bool paused = false;
  bool eventMenu = false;
  bool restartingCar = false, resetingCar = false;
  float mileMultiplier = 1;  // 1 for kilometres, 0.621371 for miles
  float defaultCameraFar = 350;  // the gameplay camera's far clip from the graphics level (m)
  float defaultRange = 0;        // the headlight's range at start (m)
  int eventLevel = 0, eventLevelNoZero = 1;
  rl::Ref<rl::GameObject> gpm;  // the world controller's object
  rl::Ref<EventProperties> eventProperties;
  rl::Ref<rl::BlurEffect> constantBlurEffect;
  rl::Ref<rl::GameObject> boosterObject;
  rl::Ref<rl::GameObject> audioReverbZone;  // the map's reverb zone object, switched by triggers

  // ---- Start and the main loop (menu_start.cpp) ----
  void AwakeCall();
  void StartCall();
  void UpdateDriveKM();
  void SaveCurrentValues();
  void ResetCarInputs();
  void StopCarForVisual();
  void EnableCarSounds(bool enabledSources);
  void SetActiveAllButtons(bool activated);
  void DisableRenderTexture();
  void DestroyFader();
  void DisableFaderPanel();
  CarCollision* carCollision() const;
  // The car was put somewhere else from outside the game (a script's teleport): a jump or drift
  // in progress goes on from the new place instead of counting the move.
  void CarPlaced();

  // ---- HUD (menu_hud.cpp) ----
  void UpdateTopBar();
  void OpenMessage(const std::string& messageText);
  void DisableMessage();

  // ---- Scoring (menu_scoring.cpp) ----
  void StartedScore();
  void DriftingScore();
  void JumpedScore();
  void FinishedJumpScore();
  void FinishedScore();
  void CashBonusArea();
  void CashBonusAreaEnter();
  void CashBonusAreaExit();
  void ExtraNos();
  void DisableScorePopup();
  void DisableBestScore();
  void DisableExtraNosLabel();

  // ---- Pick-ups (menu_pickups.cpp) ----
  void GeneralCash(int cash);
  void GeneralItem(const std::string& itemType, const std::string& itemID);
  void MapCollected();
  void DiamondCollect(const std::string& diamondID);
  void DoubleDrift();
  void BurnedTires();
  void TireTrigger(rl::GameObject* trigger);
  void ShowRewardedVideoCash();
  void DisableGeneralCash();
  void DisableMapCollected();
  void DisableDiamond();

  // ---- World reactions (menu_world.cpp) ----
  void RestartZone(rl::GameObject* restartTransform);
  void CrashedCar(int intensity);
  void LockedMapInfo(const std::string& mapName);
  void DisableLockedMapInfo();
  void ShopTrigger(const std::string& shopName, bool stayingInside);
  // The shop panel's ENTER: the garage at the shop's screen, through the loading scene.
  void EnterShop();
  void RepairCarTrigger(rl::GameObject* trigger);
  void DoubleScoreTrigger(rl::GameObject* trigger);
  void DisableEffects();
  void EnterNoGravityZone();
  void ExitNoGravityZone();
  void DisableGravityEffect();
  void AudioReverbZoneEnter();
  void AudioReverbZoneExit();

  // ---- Views and settings (menu_settings.cpp) ----
  void ChangeCamera();
  void UseTPSCamera();
  void UseHoodCamera();
  void UseInsideCamera();
  void ActivateArrowsController();
  void ActivateSteeringController();
  void ActivateTiltController();
  void ManualShiftingButton();
  void AutomaticShiftingButton();
  void EnableManualShifting();
  void EnableAutomaticShifting();
  void GearUp();
  void GearDown();
  void AbsButton();
  void EspButton();
  void DriftGripButton();
  void HeadLightsButton();
  void EnableHeadLights();
  void DisableHeadLights();
  void UseKM();
  void UseMile();
  void SetArrowSensitivity();
  void SetSteeringWheelSensitivity();
  void SetTiltSensitivity();
  void SetGuiSizeValue();
  void SetGuiSizes();
  void SetAudioVolume();
  void SetCameraViewDistance();
  void OpenPauseGeneral();
  void OpenPauseSettings();
  void ResetCar();
  void RepairCar();
  // The chase camera's distance and height from "CarViewDistanceMultiplier".
  void ApplyCameraViewDistance();

  // ---- Pause and the market (menu_pause.cpp) ----
  void PauseGame();
  void PlayGame();
  void DisableBlur();
  void OpenMarket();
  void CloseMarket();
  void CloseMarketAsk();

  // ---- Leaving (menu_leave.cpp) ----
  void BackToGarageButton();
  void RestartGameButton();
  void RestartFull();
  void CareerLoadedContinue();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Each concern file registers the operations it owns as callable by name; Awake calls them.
  void ExposeAll(std::initializer_list<std::pair<const char*, void (MenuController::*)()>> ops);
  void RegisterStartOperations();     // menu_start.cpp
  void RegisterHudOperations();       // menu_hud.cpp
  void RegisterScoringOperations();   // menu_scoring.cpp
  void RegisterPickupOperations();    // menu_pickups.cpp
  void RegisterWorldOperations();     // menu_world.cpp
  void RegisterSettingsOperations();  // menu_settings.cpp
  void RegisterPauseOperations();     // menu_pause.cpp
  void RegisterLeaveOperations();     // menu_leave.cpp
  // menu_start.cpp
  rl::Sequence DriveKMLoop();
  rl::Sequence KeepCarSamePlace();
  rl::Sequence PlayLoop();
  rl::Sequence DisableRenderTextureLater();
  void ApplyControllerType(int type, bool store);
  void ApplySensitivities();
  void SetSettingsSliders();
  void WritePauseStatistics();
  // Units without storing them: kilometres (false) or miles (true).
  void ApplyUnits(bool miles);
  // menu_hud.cpp
  void UpdateSpeedometer();
  void UpdateNitroGauge();
  void UpdateWrongWay();
  // menu_scoring.cpp
  void HoldScoringUntilDriven();
  void ReleaseScoringOnceDriven();
  void MeasureJump();
  void LandJump();
  void AccumulateDrift();
  void ShowCashBonus();
  void ShowBestScore(float best, const char* text);
  rl::Sequence FinalizeDrifting();
  rl::Sequence ExitCashBonus();
  // menu_pickups.cpp
  rl::Sequence DoubleDriftBoost();
  // menu_world.cpp
  rl::Sequence RestartZoneCar(rl::Vec3 position, rl::Quat rotation);
  rl::Sequence GravityEffect();
  void FadeGravityEffect(float from, float to);
  // menu_pause.cpp
  void SetBlur(bool on);
  // menu_leave.cpp
  rl::Sequence BackToGarage();
  rl::Sequence RestartGame();
  void PlayClick();

  rl::SequenceHandle doubleDriftCo_{};
  rl::SequenceHandle gravityCo_{};
  bool started_ = false;
};

}  // namespace redline
