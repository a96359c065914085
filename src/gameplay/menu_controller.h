// menu_controller.h — the map scene's controller: everything the player sees and does while
// driving. One class; its operations live in several files by concern:
//   menu_start.cpp     Awake, AwakeCall, StartCall, the per-frame loop (Update), distance sampling
//                      and the driving statistics, releasing the inputs, small HUD operations
//   menu_hud.cpp       the speedometer, gear, rev needle, nitro gauge, wrong-way watch, top bar,
//                      messages
//   menu_scoring.cpp   drift and jump scores, the cash bonus, nitro refill, best scores
//   menu_pickups.cpp   cash notes, items, diamonds, double drift, tyre burst and new tyres
//   menu_world.cpp     reactions to the world's volumes: restart zones, explosives, locked
//                      areas, shop entrances, repair and double-score pick-ups, no-gravity
//                      and reverb zones
//   menu_settings.cpp  camera views, input layouts, sensitivities, GUI size, gears, driving
//                      aids, headlights, units, volume, view distance, reset and repair
//   menu_pause.cpp     pause and resume over the frozen, blurred map; the market overlay
//   menu_leave.cpp     back to the garage and restarting the map
//   menu_events.cpp    the event framework: the entry panel, the start, the countdown, the
//                      checkpoints, finishing and failing, the result panel, continue, retry and
//                      leave, storing the result
//   menu_events_staged.cpp  the staged kinds' start sequences and rules: Time Trial, Parkour,
//                      Street Show, their diamond boosts
//   menu_bets.cpp      the bet page, the stake count-down, a drift lost by a collision, the
//                      crashed engine's smoke
//   menu_drift_x.cpp   Drift-X: its start, dashboard, checkpoints, double drift and teardown
//   menu_jump_x.cpp    Jump-X: arming on the ramp, the attempt and its judgement at landing
//   menu_speed_camera.cpp  speed cameras: capture, too slow, the lower-speed offer, the info
//                      panel, and the league check after a capture
//   menu_ads.cpp       rewarded videos: the reward buttons, double cash, free-money offers
//   menu_ghosts.cpp    Time Trial ghosts: recording the run, the see-through car of the best one,
//                      the time against it at each checkpoint, storing a new best, the setting
//   menu_nav.cpp       the navigation arrow over the car (the full map and minimap are
//                      components of their own: gameplay/map/)
// Each of these files registers the operations it owns as callable by name. The widgets are made
// by the screen builders (hud.cpp, screens_pause.cpp, screens_events.cpp, screens_events_x.cpp,
// screens_ads.cpp), which fill the widget groups below (hud, scoreUi, pauseUi, eventUi, eventXUi,
// adUi); every widget carries its field's name as its object name.
#pragma once
#include <initializer_list>
#include <optional>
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
class ProgressBar;
class AudioSource;
struct AudioClip;
class BlurEffect;
}  // namespace rl

namespace redline {

class CarCollision;
class SceneOpenerButton;
class EventProperties;
class TimerObject;
class CheckpointRotator;
class GhostRecorder;
class GhostReplayer;
class NavArrow;
enum class Result : int;
enum class RewardType : int;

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
    rl::Ref<rl::GameObject> ghostsOnObject, ghostsOffObject;  // the ghost setting's two captions
    rl::Ref<rl::Slider> arrowSensitivitySlider, steeringWheelSensitivitySlider, tiltSensitivitySlider, guiSizeSlider,
        audioVolumeSlider, cameraViewDistanceSlider, cameraShakeSlider;
  } pauseUi;

  // ---- Widgets of the event panels (screens_events.cpp) ----
  struct EventUi {
    // The entry panel's first page and the bet page.
    rl::Ref<rl::GameObject> firstParent, firstTitlePivot;
    rl::Ref<rl::Button> startEventButton;
    rl::Ref<rl::Label> eventTitleLabel, eventPurposeLabel, eventLevelLabel, eventRewardLabel;
    rl::Ref<rl::GameObject> acceptBetParent, acceptBetPivot;
    rl::Ref<rl::Label> acceptWinCashLabel, acceptLoseCashLabel, acceptBetTipLabel;
    rl::Ref<rl::Button> acceptButton, cancelBetButton;
    rl::Ref<rl::GameObject> rewardedVideoButtonBet;
    rl::Ref<rl::Label> rewardedVideoBetLabel;
    rl::Ref<rl::Sprite> loseBackground;
    rl::Color loseBackgroundColor{0.75f, 0.12f, 0.1f, 0.9f};
    // The countdown, the run's common widgets and the free-roam-only widgets.
    rl::Ref<rl::GameObject> starterWaitParent;
    rl::Ref<rl::Label> starterWaitLabel;
    rl::Ref<rl::GameObject> eventLoadingParent;
    rl::Ref<rl::Label> currentDashboardTitleLabel;
    rl::Ref<rl::GameObject> leaveEventButton, freeroamParent, restartCarButton;
    // Time Trial's dashboard.
    rl::Ref<rl::GameObject> timeTrialDashboardParent, timeTrialLapParent, timeTrialNoLapParent;
    rl::Ref<rl::Label> totalLapLabel, currentLapLabel, totalCheckpointLabel, completedCheckpointLabel,
        timeTrialTimerLabel;
    rl::Ref<rl::GameObject> extraTimeTrialButton;
    rl::Ref<rl::Label> extraTimeTrialDiamondLabel, extraTimeTimeLabel;
    rl::Ref<rl::GameObject> ghostSplitParent;  // the time against the ghost at the last checkpoint
    rl::Ref<rl::Label> ghostSplitLabel;
    // Parkour's dashboard.
    rl::Ref<rl::GameObject> parkourDashboardParent;
    rl::Ref<rl::Label> parkourTotal, parkourCompleted;
    rl::Ref<rl::GameObject> returnParkourButton, returnParkourAdvisorParent, nextCheckpointParkourButton;
    rl::Ref<rl::Label> nextCheckpointDiamondLabel;
    // Street Show's dashboard and streak popup.
    rl::Ref<rl::GameObject> streetShowDashboardParent;
    rl::Ref<rl::Label> streetShowTimerLabel, streetShowCurrentPointsLabel, streetShowRequiredPointsLabel;
    rl::Ref<rl::ProgressBar> streetShowSlider;
    rl::Ref<rl::GameObject> smashPointParent;
    rl::Ref<rl::Label> smashPointLabel;
    rl::Ref<rl::GameObject> streetShowFinishParent, extraTimeSmashButton;
    rl::Ref<rl::Label> extraTimeSmashDiamondLabel, extraTimeSmashLabel;
    // The boost popup the kinds share.
    rl::Ref<rl::GameObject> extraTimeParent, extraTimePivot;
    rl::Ref<rl::Label> extraTimeLabel;
    // The result panel.
    rl::Ref<rl::GameObject> finishedParent, finishedTextParent, finishedTotalParent, eventFailedParent,
        eventFailedButtonsParent, finalButtonsParent, finishedTopLeftText, finishedCashPivot;
    rl::Ref<rl::Label> finishedCashLabel, finishedTitleLabel;
    rl::Ref<rl::Sprite> cashBackground;
    rl::Ref<rl::GameObject> eventFinishedScalePivot, flashEvent, finishedEventCinematicFade, continueButtonWidgetObject,
        doubleCashButtonParent;
    rl::Ref<rl::Button> eventFinishedContinueButton, retryEventButton, leaveEventbutton, openMarketButton;
    // The pause menu's two pages: free roam's and a running event's.
    rl::Ref<rl::GameObject> pauseChallangeParent, pauseFreeroamParent;
    rl::Ref<rl::Label> pauseBoostLabel;  // the event page's boost: extra time, or the Parkour skip
    rl::Ref<rl::GameObject> pauseReturnButton;
  } eventUi;

  // ---- Widgets of Drift-X, Jump-X, the speed cameras and the league panel (screens_events_x.cpp) ----
  struct EventXUi {
    // Drift-X's dashboard: the timed and the checkpoint variant's parts.
    rl::Ref<rl::GameObject> driftExtremeDashboardParent, driftExtremeTimeParent, driftExtremeCheckpointParent;
    rl::Ref<rl::Label> driftExtremeTimerLabel, driftExtremeRequiredPointsLabel, driftExtremeCurrentPointsLabel;
    rl::Ref<rl::Label> driftTotalCheckpointsLabel, driftCurrentCheckpointLabel, doubleDriftDiamondLabel;
    rl::Ref<rl::ProgressBar> driftExtremeSlider;
    // Jump-X's banners and the white flash the ramps and cameras share.
    rl::Ref<rl::GameObject> jumpXStartedParent, jumpXFailedParent, flash;
    rl::Ref<rl::Label> jumpXRequiredLabel;
    // The speed camera's capture screen, its too-slow panel with the lower-speed offer, its info panel.
    rl::Ref<rl::GameObject> speedCapturedParent;
    rl::Ref<rl::Label> speedCapturedSpeedLabel, speedCapturedUnitLabel, speedCamCapturedCashLabel;
    rl::Ref<rl::GameObject> tooSlowParent, tooSlowBackground, tooSlowBackEffect, tooSlowCapturedPivot,
        tooSlowRequiredPivot, tooSlowText, lowerSpeedButtonObject;
    rl::Ref<rl::Label> tooSlowRequiredSpeedLabel, tooSlowCapturedSpeedLabel, lowerSpeedDiamondLabel,
        lowerRequiredSpeedLabel;
    rl::Ref<rl::GameObject> fastEventInfoParent;
    rl::Ref<rl::Label> fastEventNameLabel, fastEventPurposeLabel, fastEventCashLabel;
    // The league panel.
    rl::Ref<rl::GameObject> nextLevelParent;
    rl::Ref<rl::Label> nextLeagueLabel;
  } eventXUi;

  // ---- Drift-X, Jump-X and the speed cameras under way ----
  struct EventXRun {
    rl::Ref<rl::GameObject> driftExtremeParent;  // the Drift-X course
    float currentSpeed = 0;                      // km/h at the ramp or the camera
    float requiredSpeed = 0;                     // km/h, the camera's
    int currentReward = 0;
    rl::Quat speedCameraRot = rl::IdentityQuat();  // the driving camera's turn as the car met the camera
    rl::Ref<EventProperties> jumpXRamp;            // the ramp that armed the window
    rl::Ref<EventProperties> tooSlowCamera;        // the camera the too-slow panel offers to lower
    rl::Ref<rl::GameObject> fastEventObject;
    bool capturing = false;  // the capture screen is up (the map stands still)
    // The camera last captured and when the map ran again (game seconds): its next level, placed
    // where the car stands, does not judge the car still rolling out of it.
    std::string lastCapturedNo;
    double capturedUntil = -1000;
    // That next level's marker, out of the capture screen's picture until the screen closes.
    rl::Ref<rl::GameObject> nextCameraMarker;
    std::string cameraModeBeforeCapture;
    std::shared_ptr<rl::AudioClip> speedCapturedClip;
    rl::SequenceHandle jumpXCo{}, jumpXFailedCo{}, tooSlowCo{}, fastInfoCo{}, captureCo{};
  } xrun;

  // Where the event on offer or under way stands. Each step checks it, so that nothing the
  // player (or a script) presses twice, or two ends in one frame, happens twice.
  enum class EventPhase {
    None,      // free roam
    Offered,   // the entry panel is open
    Betting,   // the bet page is open
    Starting,  // accepted: the start sequence and countdown run
    Running,   // the player drives the course
    Finished,  // completed: the result panel counts the prize up
    Failed,    // the timer ran out: retry or leave
    Leaving,   // leave or continue pressed: tearing down
  };

  // ---- The event in progress ----
  struct EventRun {
    EventPhase phase = EventPhase::None;
    rl::SequenceHandle eventCo{}, countdownCo{}, smashCo{}, resultCo{}, stakeCo{};
    rl::Ref<rl::GameObject> timerObject;
    rl::Ref<TimerObject> timerClass;
    std::vector<rl::Ref<rl::GameObject>> checkpoints;
    int currentCheckpointNumber = 0;
    rl::Vec3 lastCheckpointPosition{0};  // the Parkour return point: the last checkpoint reached
    rl::Quat lastCheckpointRotation = rl::IdentityQuat();
    rl::Ref<CheckpointRotator> cr;
    rl::Ref<rl::Label> currentTimerLabel;
    int currentLap = 0;
    bool eventFinished = false;
    bool zeroLose = false;
    int totalReward = 0;
    int stakeTaken = 0;        // the cash this attempt's start took
    bool betForRetry = false;  // the bet page was opened by a retry the wallet could not cover
    rl::Ref<rl::GameObject> timeTrialParent, parkourParent, streetShowParent;
    int smashPoints = 0, tempSmashPoints = 0, requiredPointsToComplete = 0;
    std::vector<std::shared_ptr<rl::AudioClip>> countdownClips;  // "3", "2", "1", "GO!"
    std::shared_ptr<rl::AudioClip> smallCrashClip;
    rl::Ref<rl::GameObject> crashFinishedSmoke;
  } run;

  // ---- The Time Trial's ghost (menu_ghosts.cpp) ----
  struct Ghost {
    rl::Ref<GhostRecorder> recorder;  // this run, on its own object
    rl::Ref<GhostReplayer> replayer;  // the best run's see-through car, when there is one shown
    int checkpointsPassed = 0;
    std::optional<float> shownSplit;  // seconds against the ghost the dashboard shows (below 0: ahead)
  } ghost;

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
    rl::Ref<rl::GameObject> gravitySoundObject;                     // made on first use
    std::vector<std::shared_ptr<rl::AudioClip>> crashHumanClips;
  } sound;

  // ---- Crashes: the signs of damage and the feel of a hit (menu_damage.cpp) ----
  struct Damage {
    rl::Ref<rl::GameObject> crashSmoke;  // the smoke of a badly damaged car, a child of the car (made once)
    int seenImpact = 0;                  // the car's last impact serial that had its feedback
    bool heavy = false;                  // crashedWarningParent and the smoke are up
    float heavyDamage = 35;              // the car's damage reading that counts as heavy
    std::shared_ptr<rl::AudioClip> smallClip, mediumClip, heavyClip;  // loaded on first hit
  } damage;

  // ---- Flags and links ----
  bool paused = false;
  bool eventMenu = false;
  bool restartingCar = false, resetingCar = false;
  float mileMultiplier = 1;      // 1 for kilometres, 0.621371 for miles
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

  // A navigation arrow ("Misc/NavArrow") over `carPosition` pointing at `lookTarget` (null when
  // the template or either object is missing) (menu_nav.cpp).
  NavArrow* InstantiateNavArrow(rl::GameObject* lookTarget, rl::GameObject* carPosition);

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
  void SetCameraShake();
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

  // ---- The event framework (menu_events.cpp) ----
  void ActivateEventTriggerParent();
  void CancelEventTrigger();
  void StartEvent();
  void MoveCheckpointCollider();
  void FinishedEvent();
  void FailedEvent();
  void FinishedContinue();
  void RetryButton();
  void LeaveButton();
  void CancelEvent();
  void SaveEvent();
  // Whether an event panel that takes the menu keys (entry panel, bet page, result) is open.
  bool EventMenuOpen() const;
  // The record of the event on offer or under way, or nothing.
  EventProperties* currentEvent() const;

  // ---- Time Trial, Parkour and Street Show (menu_events_staged.cpp) ----
  void ExtraTime();
  void ExtraTimeSmash();
  void DisableExtraTimeParent();
  void ReturnParkour();
  void NextParkourCheckpoint();
  void FalledFromParkour();
  void ActivateReturnParkourAdvisor();
  void DisableReturnParkourAdvisor();
  // The pause menu's event page: the kind's boost, and Parkour's return; each resumes first.
  void PauseBoost();
  void PauseReturnParkour();
  void StreetShowPointUp(int point);
  void StreetShowPointDown(int point);
  void SetStreetShowSliderValue();

  // ---- Bets and the driving scene's small reactions (menu_bets.cpp) ----
  void ActivateAcceptBetParent();
  void DisableAcceptBetParent();
  void CollidedCar();
  void CrashedCarFinished();
  // Whether the bet page can offer the video that waives the stake.
  bool BetVideoOffered() const;
  // The bet page's video: watched to the end, the stake counts down to 0 and the event starts.
  void BetVideoButton();
  void HandleShowResultZeroLose(Result result);
  // Today as a number (year x 1000 + day of the year), for once-a-day offers.
  static int TodayNumber();

  // ---- Drift-X, Jump-X and speed cameras (menu_drift_x.cpp, menu_jump_x.cpp, menu_speed_camera.cpp) ----
  void SetDriftExtremeDashboard();
  void JumpX();
  void SpeedCamera();
  void EventInfo(rl::GameObject* eventPropertiesObject);
  void DisableCapturedSpeed();
  void DisableTooSlow();
  void DisableFlash();
  void DisableFastEventInfo();
  void LowerSpeed();  // the too-slow panel's offer: the camera asks 10 km/h less for good
  void CheckForNextLeague();
  void NextLeague();
  void DisableNextLeagueParent();
  // Hooks of the framework and the scoring into these kinds.
  rl::SequenceHandle BeginDriftExtreme();         // StartEvent: the start sequence
  void DriftCheckpointReached(int n, int count);  // MoveCheckpointCollider at checkpoint n of count
  void EndDriftExtreme();                         // finishing or leaving: the drift modes off
  void TearDownDriftExtreme();                    // continue or leave: the course and dashboard go
  void ShowJumpXAttempt();                        // a score popup started inside the Jump-X window
  void JudgeJumpX(float meters);                  // the car landed from a Jump-X attempt
  // ---- Rewarded videos (menu_ads.cpp; widgets from screens_ads.cpp) ----
  struct AdUi {
    rl::Ref<rl::Button> rewardedVideoButton, rewardedVideoGameplayButton;  // pause and HUD buttons
    rl::Ref<rl::Label> rewardAdSuccessLabel;                               // what the success panel says
    rl::Ref<rl::GameObject> adEventTimerParent, adEventTimerPivot, adEventSuccessParent;
    rl::Ref<rl::GameObject> adEventCashOffer, adEventDiamondOffer, adEventCashSuccess, adEventDiamondSuccess;
    rl::Ref<rl::Label> adEventCashLabel, adEventSuccessCashLabel;
    rl::Ref<EventProperties> adEventTemp;  // the free-money marker on offer
    // The event result panel's pieces the double-cash count uses; when unset they are found by
    // their object names.
    rl::Ref<rl::GameObject> doubleCashButtonParent, finishedCashPivot, cashBackground;
    rl::Ref<rl::Label> finishedCashLabel;
    rl::SequenceHandle doubleCashCo{};
  } adUi;
  void ShowRewardedVideoCash();
  void ShowRewardedVideoDiamond();
  void HandleShowResult(Result result);
  void DoubleCashAD();
  void HandleShowResultDoubleCash(Result result);
  // Whether a rewarded video is loaded and videos are on: offers are shown only then.
  bool IsRewardedReady() const;
  void ShowAdEvent(EventProperties* eventProperties);
  void ShowAdEventOkey();
  void ShowAdEventClose();
  void ShowAdEventCompleted(Result result, RewardType rewardType);
  void CloseRewardAdSuccess();
  // The reward buttons by the setting: the HUD's only until its reward was taken in this
  // process (the event flow calls this when it gives the HUD back).
  void RefreshRewardButtons();
  // The free-money cash offer's amount, from the share of event levels completed.
  static int FreeMoneyCash(float completedFraction);

  // ---- Time Trial ghosts (menu_ghosts.cpp) ----
  void GhostsButton();  // the setting: ghosts shown or not
  void ApplyGhostsSetting();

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
  void RegisterStartOperations();        // menu_start.cpp
  void RegisterHudOperations();          // menu_hud.cpp
  void RegisterScoringOperations();      // menu_scoring.cpp
  void RegisterPickupOperations();       // menu_pickups.cpp
  void RegisterWorldOperations();        // menu_world.cpp
  void RegisterSettingsOperations();     // menu_settings.cpp
  void RegisterPauseOperations();        // menu_pause.cpp
  void RegisterLeaveOperations();        // menu_leave.cpp
  void RegisterEventOperations();        // menu_events.cpp
  void RegisterStagedOperations();       // menu_events_staged.cpp
  void RegisterBetOperations();          // menu_bets.cpp
  void RegisterDriftXOperations();       // menu_drift_x.cpp
  void RegisterJumpXOperations();        // menu_jump_x.cpp
  void RegisterSpeedCameraOperations();  // menu_speed_camera.cpp
  void RegisterAdOperations();           // menu_ads.cpp
  void RegisterGhostOperations();        // menu_ghosts.cpp
  void ForgetAdHandlers();               // menu_ads.cpp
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
  // menu_damage.cpp
  void UpdateDamage();
  void ImpactFeedback(float strengthKmh, const rl::Vec3& point, const rl::Vec3& normal);
  void ShowHeavyDamage();
  void ClearCrashSigns();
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
  // menu_ads.cpp
  rl::Sequence DoubleCashCo(int reward);
  void AfterRewardedVideo(bool restartCooldown);
  void VideoNotWatched(Result result);
  void ShowRewardSuccess(const std::string& text);
  // menu_leave.cpp
  rl::Sequence BackToGarage();
  rl::Sequence RestartGame();
  void PlayClick();
  // menu_events.cpp
  rl::Sequence CountDownChallenge();
  rl::Sequence FinishedGameCoroutine(bool finished);
  rl::Sequence FinishedContinueCo();
  rl::Sequence LeaveChallenge();
  // The set-up every staged start shares after its first real-time second; `title` goes on
  // the dashboard, `course` is the course just placed.
  void BeginStagedSetup();
  // The car at `position` facing `rotation`, at rest, the camera behind it; `onGround`: on the
  // surface under that spot.
  void PlaceCar(rl::Vec3 position, rl::Quat rotation, bool onGround = true);
  // The checkpoint trigger from `templatePath` (made once, reused), at checkpoint 0.
  void PlaceCheckpointTrigger(const std::string& templatePath, rl::GameObject* course, rl::Color color);
  void MoveCheckpointTo(int k);
  // The timer object with `seconds` left, writing into currentTimerLabel.
  void ArmTimer(float seconds);
  void DestroyTimer();
  void DestroyCheckpointTrigger();
  // The world's markers, cash pick-ups, detail areas and traffic back as in free roam.
  void ShowFreeRoamWorld();
  void SetPausePage(bool eventPage);
  void ReleaseEventMemory();
  // menu_events_staged.cpp
  void StartTimedCountdown(float seconds);
  void ArmTimedRun(const rl::Ref<rl::GameObject>& boostButton, const rl::Ref<rl::Label>& priceLabel, float seconds);
  rl::Sequence StartTimeTrial();
  rl::Sequence StartParkour();
  rl::Sequence StartStreetShow();
  rl::Sequence SmashPointsCoroutine();
  void StreetShowPoint(int delta);
  void BuyExtraTime(rl::GameObject* button);
  void ShowBoostPopup(const std::string& text);
  // menu_ghosts.cpp: at GO! (recording starts, the best run's ghost sets off), at each checkpoint
  // passed, when the run ends (`finished`: stored if it is the best), and when it is torn down.
  void BeginGhostRun();
  void GhostCheckpoint();
  void EndGhostRun(bool finished);
  void RemoveGhost();
  void ShowSplit(std::optional<float> seconds);  // nothing: the time against the ghost hidden
  // menu_bets.cpp
  rl::Sequence ReduceLoseText(bool thenStart);
  rl::Sequence LostDrift();
  // menu_drift_x.cpp, menu_jump_x.cpp, menu_speed_camera.cpp
  rl::Sequence StartDriftExtreme();
  rl::Sequence JumpXCo();
  rl::Sequence JumpXFailedCo();
  rl::Sequence CaptureScreenCo();
  rl::Sequence TooSlowCo();
  rl::Sequence FastEventInfoCo();
  void PlaySpeedCapturedClip();

  rl::SequenceHandle doubleDriftCo_{};
  rl::SequenceHandle gravityCo_{};
  bool started_ = false;
};

}  // namespace redline
