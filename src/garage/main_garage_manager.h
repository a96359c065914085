// main_garage_manager.h — the garage scene's controller: the home screen of the game.
//
// One class; its operations live in several files by concern:
//   garage_start.cpp     creation and start, first-launch settings, per-car defaults
//   garage_cars.cpp      the display cars on the turntable
//   garage_labels.cpp    wallet, unit and record labels; units and graphics settings
//   garage_music.cpp     the menu music sequence
//   garage_drive.cpp     the drive choice and leaving for the map
//   garage_navigation.cpp  menu state, the openers, the back button, camera moves, titles,
//                        the frozen blurred background, the look view
//   garage_showroom.cpp  stepping through the cars, prices and bars, buying a car
//   garage_upgrade.cpp   the six performance upgrades
//   garage_bank.cpp      opening and closing the bank over the garage
//   garage_maps.cpp      the maps menu: cards, unlocking, starting a map
//   garage_prompts.cpp   the message box, warning, privacy, exit, review, follow and permission
//                        prompts
//   garage_paint.cpp     paint, metal, softness and window tint editors
//   garage_vinyls.cpp    vinyl choosers with their selector, the underglow editor
//   garage_wheels.cpp    the rim and rim-size editor, the stance editor
//   garage_apply.cpp     the priced confirmation of every customisation, storing by name,
//                        and the body-part loaders
//   garage_parts.cpp     the body-parts chooser: spoilers, hoods and roof scoops
//   garage_ads.cpp       the rewarded video for a diamond, the consent panel, the videos setting
// The scene's widgets and objects are made by screens_*.cpp, which fill the `ui`, `rig`
// and `audio` groups below; each object carries its field's name.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rl {
class Template;
class ScrollView;
class Slider;
class Label;
class Button;
class Material;
class Texture;
class Resources;
class AudioSource;
class AmbientOcclusion;
class BlurEffect;
class Light;
struct AudioClip;
}  // namespace rl

namespace redline {

enum class Result : int;  // ads/reward_type.h

class StockCarProperties;
class CarKeeper;
class PartKeeperSimple;
class CameraRotateAroundObject;
class TuningColorSetter;
class TuningStanceSetter;
class MapKeeper;

class MainGarageManager : public rl::Component {
 public:
  static MainGarageManager* Instance;
  static bool hourSet;
  static constexpr const char* kSceneName = "MainGarage";

  // ---- Scene references (filled by the screen builders) ----
  struct Ui {
    rl::Ref<rl::Label> cashLabel, diamondLabel, titleLabel;
    rl::Ref<rl::Label> totalDriveLabel, bestDriftLabel, bestJumpLabel;
    std::vector<rl::Ref<rl::Label>> KMLabels, KMHLabels, mapKMLabels;
    rl::Ref<rl::GameObject> startFader, loadingFader, fadeClose;
    rl::Ref<rl::GameObject> PrivacyPolicyPanel, instaFollowButton, bankAdvisorArrow, askRewardedParent;
    rl::Ref<rl::GameObject> renderedTextureObject;
    rl::Ref<rl::GameObject> firstMenuParent, carsMenuParent, driveParent, driveModesPivot;
    rl::Ref<rl::Button> arrowsControllerButton, steeringControllerButton, tiltControllerButton;
    rl::Ref<rl::Button> lowGraphicsButton, mediumGraphicsButton, highGraphicsButton;
    rl::Ref<rl::Button> kmButton, mileButton;
    rl::Ref<rl::Button> rightArrowCars, leftArrowCars;
    rl::Color activeButtonColor{1.0f, 0.62f, 0.1f, 1};
    rl::Color deactiveButtonColor{0.25f, 0.27f, 0.32f, 1};

    // Navigation.
    rl::Ref<rl::GameObject> selectCarParent, settingsParent, upgradeParent, visualParent, partsParent;
    rl::Ref<rl::GameObject> performanceBarsParent, performanceDashboardParent, topLeftButtonsParent, backButtonObject;
    rl::Ref<rl::GameObject> mainButtonsParent, mainButtonsPivot, lookMenuParent, cameraAroundButton;
    rl::Ref<rl::GameObject> customizationPanel, normalCustomizationParent, mainMenuParent;
    rl::Ref<rl::Button> rightArrow, leftArrow, settingsButton, bankButton;
    rl::Ref<rl::GameObject> cameraRotateButton;
    rl::Ref<rl::Label> installLabel;
    // Editor widgets of the customisation menus (their editors arrive with those menus).
    std::vector<rl::Ref<rl::GameObject>> allVisualButtons, allPaintButtons, allVinylButtons, allMetalButtons;
    rl::Ref<rl::GameObject> visualButtonsPivot, paintButtonsPivot, vinylButtonsPivot, metalButtonsPivot;
    rl::Ref<rl::GameObject> colorSetterParent, installButton, customizationCostParent, softnessSlider, tintSlider;
    rl::Ref<rl::GameObject> metalSelectorParent, selectorDotsParent, rimSizeSetterParent, tuningStanceParent;
    rl::Ref<rl::GameObject> paintedSprite, metalSwatchesParent;
    std::vector<rl::Ref<rl::GameObject>> selectorDots;
    rl::Ref<rl::GameObject> installedSprite, partSelectorDots, selectorUpArrow, selectorDownArrow;
    rl::Ref<rl::Label> customizationCostLabel, softnessPercentage, transparencyPercentage;
    rl::Ref<rl::Label> camberPercentage, heightPercentage;
    rl::Ref<rl::Slider> softnessSliderControl, tintSliderControl, rimSizeBar, camberSlider, heightSlider;
    rl::Ref<rl::Button> largerRimButton, smallerRimButton;
    rl::Ref<TuningColorSetter> tuningColorSetter;
    rl::Ref<TuningStanceSetter> tuningStanceSetter;
    // The body-parts menu (screens_parts.cpp): its row of kinds and the chooser of one kind.
    rl::Ref<rl::GameObject> partsButtonsPivot, partChooserParent, partCostParent, partInstalledSprite;
    std::vector<rl::Ref<rl::GameObject>> allPartButtons;
    rl::Ref<rl::Button> partPrevButton, partNextButton, partInstallButton, openPartsButton;
    rl::Ref<rl::Label> partNameLabel, partCountLabel, partCostLabel, partInstallLabel;

    // Showroom and purchase.
    rl::Ref<rl::Label> priceLabel, diamondPriceLabel, carNameLabel;
    rl::Ref<rl::GameObject> cashPriceParent, diamondPriceParent, carLockedParent, carDashboardParent;
    rl::Ref<rl::GameObject> customizationButtonsParent;
    rl::Ref<rl::Button> openMapsButton;
    rl::Ref<rl::GameObject> accelerationBar, handlingBar, offroadBar;
    rl::Ref<rl::GameObject> buyConfirmationParent, buyConfirmationPivot, cashPriceConfirmationParent,
        diamondPriceConfirmationParent;
    rl::Ref<rl::Label> buyConfirmationTitle, confirmYesCaption;
    rl::Ref<rl::Label> buyPriceLabel, buyBankLabel, diamondConfirmPriceLabel, diamondConfirmBankLabel;
    rl::Ref<rl::GameObject> purchasedCarParent, purchasedCarPivot, purchasedBackground, purchasedCarVortex;

    // Upgrades, one per category in the order engine, turbo, tires, transmission, nitro, suspension.
    std::array<rl::Ref<rl::Label>, 6> levelLabels, priceLabels;
    std::array<rl::Ref<rl::GameObject>, 6> fillCircles, maxObjects;
    std::array<rl::Ref<rl::Button>, 6> upgradeButtons;
    rl::Ref<rl::GameObject> upgradeEffectParent, upgradeEffectArrow;
    rl::Ref<rl::GameObject> instagramSuccessParent;

    // Maps menu.
    rl::Ref<rl::GameObject> mapsMenuParent, mapMenuPivot, nextFade;
    rl::Ref<rl::ScrollView> mapScroll;
    rl::Ref<rl::Button> leftMapArrow, rightMapArrow, nextMapButton, openMapsMenuButton;
    rl::Ref<rl::GameObject> mapUnlockedParent, mapUnlockedPivot, mapUnlockedVortex, mapUnlockedBackground;
    rl::Ref<rl::Label> mapUnlockedLabel;

    // Settings sliders.
    rl::Ref<rl::Slider> cameraViewDistanceSlider, cameraShakeSlider, audioVolumeSlider, sensitivitySlider;
    rl::Ref<rl::Label> sensitivityCaption;

    // Prompts and modal panels.
    rl::Ref<rl::GameObject> messageParent, messagePivot, mainWarningParent;
    rl::Ref<rl::GameObject> newCareerCreatedParent;
    rl::Ref<rl::GameObject> ledsOffButton;  // the LED editor's "no underglow"
    rl::Ref<rl::Label> messageLabel, mainWarningLabel;
    rl::Ref<rl::GameObject> askForEnyingParent, askForEnyingPivot, notEnyingPivot, enyingPivot, enyingFollowPivot,
        thanksForEnyingPivot;
    rl::Ref<rl::GameObject> askForFollowingParent, askForFollowingPivot, thanksForFollowingPivot;
    rl::Ref<rl::GameObject> exitGameConfirmation, exitGamePivot;
    rl::Ref<rl::GameObject> permissionRequiredWindowParent, permissionAskParent, permissionDeniedParent,
        thanksForPermissionParent, restartSceneFirstFader;
    rl::Ref<rl::GameObject> upBarParent, questionParent;

    // Rewarded video and consent (screens_ads.cpp).
    rl::Ref<rl::GameObject> adLoadingParent, rewardAdSuccesParent, gdprParent;
    rl::Ref<rl::Button> rewardedVideoButton, rewardedVideosButton;
    rl::Ref<rl::Label> rewardAdSuccesLabel, rewardedVideosLabel;
  } ui;

  struct Rig {
    rl::Ref<rl::GameObject> cameraCenter, cameraRotatePivot, myCamera, cameraAnimPivot, screenRatioPivot;
    rl::Ref<rl::GameObject> carPosition;  // the turntable anchor
    rl::Ref<rl::GameObject> frontLensPivotRight, frontLensPivotLeft;
    rl::Ref<rl::AmbientOcclusion> ambientOcclusion;  // the garage camera's effect
    rl::Ref<rl::BlurEffect> blurEffect;              // the garage camera's background blur (off)
    rl::Ref<rl::Light> directionalLight;             // the room's sun
  } rig;

  struct Music {
    rl::Ref<rl::AudioSource> musicSource;
    std::shared_ptr<rl::AudioClip> introClip, loopClip;
    rl::Ref<rl::AudioSource> effectAudioSource, clickAudioSource;
    std::shared_ptr<rl::AudioClip> carPurchasedClip, upgradeClip;
    std::vector<std::shared_ptr<rl::AudioClip>> installPartClips;
    std::shared_ptr<rl::AudioClip> visualPaintClip, visualSelectorClip, bodyPartsSelectorClip;
  } music;

  // ---- Upgrade configuration: maximum level and price unit per category ----
  enum Category { Engine, Turbo, Tires, Transmission, Nitro, Suspension, kCategoryCount };
  int engineMaxLevel = 20, turboMaxLevel = 20, tiresMaxLevel = 20, transmissionMaxLevel = 20, nitroMaxLevel = 20,
      suspensionMaxLevel = 20;
  int enginePriceUnit = 400, turboPriceUnit = 300, tiresPriceUnit = 250, transmissionPriceUnit = 300,
      nitroPriceUnit = 500, suspensionPriceUnit = 200;
  int currentCustomizationPrice = 0;

  // ---- Maps menu state (garage_maps.cpp) ----
  std::vector<std::string> mapObjects;  // template paths under "MapObjects/"
  std::vector<rl::Ref<rl::GameObject>> mapParents;
  std::vector<rl::Ref<MapKeeper>> mapKeepers;
  int currentMapArrayNo = 0;

  // ---- State ----
  bool garageLoaded = false;
  std::vector<rl::Ref<rl::GameObject>> cars;
  int currentCarNumber = 0;
  std::string currentCarID;
  StockCarProperties* scp = nullptr;  // stock data of the car on the turntable (or its template)
  int currentDirection = 1;
  int currentPrice = 0;
  int mainGarageOpened = 0;
  float mileMultiplier = 1;
  std::string currentMenu, currentAltMenu, currentCustomizationMenu, currentTuningType, currentCustomizationName;
  float cameraStartZ = 0;
  rl::Vec3 startedCameraCenterPos{0}, startCamCenterPosition{0}, startCamPivotPosition{0}, camAnimStartPosition{0};
  bool startFaderShown = false;  // which fader this opening showed (start or loading)
  bool newCareerCreated = false;
  std::string titleBeforeSettings;  // the title the settings replace while open  // this opening made the first-launch
                                    // defaults (a new player)
  std::shared_ptr<rl::Template> scpTemplate;  // keeps `scp` alive when it comes from a template
  rl::Ref<rl::GameObject> partsPivot, currentPartsPosition, carLedProjector;
  rl::Ref<CarKeeper> carKeeper;
  rl::Ref<PartKeeperSimple> currentPartKeeper;
  rl::Ref<CameraRotateAroundObject> orbit;  // on the rig's rotate pivot
  bool freezing = false;                    // the background is frozen and blurred
  bool settingsFromShowroom = false;        // the settings overlay was opened over the showroom
  bool settingsHidDashboard = false;        // ... and hid the car records

  // ---- Start-up (garage_start.cpp) ----
  void SetFirstTimeSettings();
  // Writes the current car's per-car defaults from its stock data; false (nothing written)
  // when there is none.
  bool SetCarPrefs();
  // ---- Display cars (garage_cars.cpp) ----
  void InstantiateCars();
  void KeepCarSamePlace();

  // ---- Labels and settings (garage_labels.cpp) ----
  void UpdateMainLabels();
  void UpdateKMLabels();
  void UpdateRecordLabels();
  void UseKM();
  void UseMile();
  void ShowUnits(bool miles);  // labels, buttons and mileMultiplier after TheManager::units
  void SetGraphicsQuality();
  void LowGraphics();
  void MediumGraphics();
  void HighGraphics();
  void ActivateArrowsController();
  void ActivateSteeringController();
  void ActivateTiltController();
  void ColorSettingButtons();

  // ---- Navigation (garage_navigation.cpp) ----
  void OpenFirstMenu();
  void OpenCars();
  void OpenSettings();
  void OpenVisual();
  void OpenParts();
  void LookButton();
  void BackButton();
  void LeaveLook();
  // What the visible back control, Escape and the gamepad's B do: closes the top-most overlay
  // (bank, confirmation, celebration), else goes one level up; from the showroom and the drive
  // choice that is the main menu.
  void GoBack();
  void TweenCamera(float cameraCenterRotationY, float cameraObjectPositionZ, float cameraObjectPositionY,
                   float cameraObjectPositionX, float cameraCenterRotationX);
  void ChangeTitle(const std::string& text);
  void SetActiveAllButtons(bool active);
  void FreezeFrame();
  void DisableBlur();

  // ---- Showroom and purchase (garage_showroom.cpp) ----
  void SetActiveArrows();
  void ShowroomStep(int direction);  // what an arrow's CarShopArrowsButton does
  void UpdateShowingCar();
  void UpdateCarValues();
  void UpdatePerformanceBars();
  void UpdateMaterials();
  void UpdateCarLeds();
  void SelectCarButton();
  void BuyCar();
  void CarBuy();
  void NotEnoughCash();
  void BuyNo();
  void ConfirmYes();
  void BuyCarYes();
  void ClosePurchased();
  void InstantiateCurrentCar();
  bool ShownCarOwned() const;

  // ---- Upgrades (garage_upgrade.cpp) ----
  void OpenUpgrade();
  void UpgradeEngine();
  void UpgradeTurbo();
  void UpgradeTires();
  void UpgradeTransmission();
  void UpgradeNitro();
  void UpgradeSuspension();
  void UpgradePerformanceVisual(rl::GameObject* pos);
  void DisableUpgradeVisual();
  int MaxLevel(Category c) const;
  int PriceUnit(Category c) const;
  // Price of the next level of `c` for the current car: unit x (level + 1) x car level.
  int UpgradePrice(Category c) const;
  static int& LevelOf(Category c);

  // ---- Bank (garage_bank.cpp) ----
  void OpenMarket();
  void CloseMarket();

  // ---- Settings sliders (garage_labels.cpp) ----
  // "CarViewDistanceMultiplier" = slider x 0.25 + 0.9 (0.9 to 1.15).
  void SetCameraViewDistance();
  void SetCameraShake();
  // "AudioVolume" = slider (0..1); the master volume follows at once.
  void SetAudioVolume();
  // The sensitivity of the chosen steering type: its key = slider - 0.5 (-0.5 to 0.5).
  void SetSensitivity();
  // The sliders show the stored values.
  void ShowStoredSliderValues();

  // ---- Maps (garage_maps.cpp) ----
  void OpenMaps();
  void BuildMapCards();
  void ClickedMapArrowRight();
  void ClickedMapArrowLeft();
  void SetActiveMapArrows();
  void ClickedMapSelectButton();
  void UnlockMap();
  void UnlockMapYes();
  void CloseMapUnlocked();
  void SelectMap();
  void BackToCarsButton();
  // Fills a card's locked or unlocked look from the store.
  void ShowMapCard(MapKeeper& keeper);
  MapKeeper* CenteredMap() const;

  // ---- Rewarded video and consent (garage_ads.cpp) ----
  void OpenAskRewarded();
  void CloseAskRewarded();
  void ShowRewardedVideo();
  void HandleShowResult(Result result);
  void CloseRewardedAdSucces();
  void ActivateGDPR();
  void AcceptGDPRButton();
  void DeclineGDPRButton();
  void ToggleRewardedVideos();
  // Shows or hides the video offers by the setting, and the setting's caption.
  void ApplyRewardedVideosSetting();
  // Back (Escape) over a video panel: closes the top one (the consent question unanswered);
  // false when none is open.
  bool CloseTopAdPanel();

  // ---- Prompts (garage_prompts.cpp) ----
  void PrivacyPolicyAccept();
  void OpenInstagramFromRewarded();
  void OpenMessage(const std::string& message);
  void CloseMessage();
  void DisableMessage();
  void MainWarning(const std::string& warningMessage);
  void CloseQuestion();  // the explanation a "?" button opened
  void CloseMainWarning();
  void OpenPrivacyPolicy();
  void OpenWebsite();
  void ExitGameButton();
  void ExitGameNo();
  void ExitGame();
  void CareerWillBeSaved();
  // The new-player panel of a career made on this start: OK gives the first car's message and
  // the saved-progress strip; the cross only closes it. CareerLoadedContinue reloads the garage.
  void ShowCareerCreatedParent();
  void CloseCareerCreatedParent();
  void DisableCareerCreatedParent();
  void CareerLoadedContinue();
  // The review prompt.
  void AskForEnying();
  void EnyingButton();
  void NotEnyingButton();
  void ReviewButton();
  void NoReviewButton();
  void EnyingFollowNetwork(int network);  // 0, 1, 2: the three networks' pages
  void DisableEnyingAsk();
  // The follow prompt.
  void AskForFollowing();
  void FollowNetwork(int network);  // 0, 1: the two networks' pages
  void DisableFollowAsk();
  // The storage permission (a desktop has no runtime permissions: it is always granted).
  void PermissionGranted();
  void PermissionDenied(int askedFromButton);

  // ---- Drive (garage_drive.cpp) ----
  void DriveButton();
  void OpenMapsButton();
  void FreeModeButton();
  void TrafficModeButton();

  // ---- Paint, metal and tint (garage_paint.cpp) ----
  // One paint or metal editor: its camera, material, keys, price and name.
  struct PaintTarget {
    const char* name;                         // "FULL BODY PAINT", "HOOD METAL", ...
    std::shared_ptr<rl::Material>* material;  // null for the full body
    const char* part;                         // "Body", "Hood", "Roof", "Spoiler", "Rim", "Caliper"
    float camera[5];                          // TweenCamera arguments
    int price;                                // paint: price base; metal: the part's metal price
  };
  struct MetalSwatch {
    std::string name;
    rl::Color metallicColor;
    float metallic = 1;
    int priceMultiplier = 1;
  };
  std::vector<MetalSwatch> metalSwatches;  // read from MenuObjects/MetalSwatches
  int currentMetalPrice = 0;
  void OpenPaint();
  void OpenMetal();
  void OpenVinyls();
  void OpenWindowStickers() {}
  void OpenFullPaint();
  void OpenRimPaint();
  void OpenCaliperPaint();
  void OpenHoodPaint();
  void OpenRoofPaint();
  void OpenSpoilerPaint();
  void OpenFullMetal();
  void OpenRimMetal();
  void OpenHoodMetal();
  void OpenRoofMetal();
  void OpenSpoilerMetal();
  void OpenCaliperMetal();
  void MetallicButton(size_t swatch);
  void OpenWindowTint();
  // The softness and tint sliders moved (their value is the slider's).
  void SoftnessChanged(float value);
  void TintChanged(float value);
  // A press on the picker: the install button and the price come up.
  void ColorPickerPressed();
  // The swatches of MenuObjects/MetalSwatches (bad entries are logged and left out).
  static std::vector<MetalSwatch> ReadMetalSwatches(rl::Resources& resources);

  // ---- Vinyls and LEDs (garage_vinyls.cpp) ----
  std::vector<std::shared_ptr<rl::Texture>> plainVinyls, colorfulVinyls, camouflageVinyls;
  std::vector<std::shared_ptr<rl::Texture>>* currentShowingTextures = nullptr;
  std::vector<std::string> currentShowingNames;  // texture names of the open list
  std::string currentVinylListType;              // "Plain", "Colorful", "Camouflage"
  int currentArrayNumber = 0, currentArrayNumberToRemember = -1000;
  std::string currentTextureSelectingType;
  std::optional<rl::Color> ledColorBeforeEdit;  // the underglow's colour before the LED editor
  float ledShadowAlpha = -1;  // the shadow's strength before the LED editor dimmed it (-1: not dimmed)
  int dotDistance = 80;
  void OpenPlainVinyls();
  void OpenColorfulVinyls();
  void OpenCamouflageVinyls();
  void SelectorArrow();
  // The selector arrows: the down arrow steps forward (+1), the up arrow back (-1).
  void SelectorForward();
  void SelectorBack();
  void UpdateShowingTexture();
  void DisableSelectorArrow();
  void OpenLeds();
  // The LED editor's other choice: no underglow, free; installing it takes the fitted one off.
  void LedsOff();

  // ---- Wheels and stance (garage_wheels.cpp) ----
  std::vector<std::shared_ptr<rl::Template>> showingRims, tires;
  std::vector<std::array<rl::Ref<rl::GameObject>, 4>> rimPreviews, tirePreviews;  // FL, FR, RL, RR per model
  std::vector<std::string> rimIDs, tireIDs;
  std::vector<int> rimPrices;
  int currentTireSizeArrayNumber = 0, currentRimSizeLevel = 3;
  std::string selectedTireSizeID;
  void OpenRims();
  void InstantiateRims();
  void InstantiateTires();
  void UpdateShowingRim();
  void SetRimSize(const std::string& tireSizeID);
  // The rim editor's offer for the rim and size chosen now: what is already on the car is
  // "installed" and free; another rim costs its price, another size alone nothing.
  void RefreshRimOffer();
  void LargerRimButton();
  void SmallerRimButton();
  void SetRimSizeSlider();
  void SetActiveRimSizeButtons();
  static std::string getTireSizeID(int rimSizeLevel);
  static int getRimSizeLevel(const std::string& tireSizeID);
  void UpdateTireSizeButton();
  void DestroyRimPreviews();
  void OpenTuningStance();

  // ---- Applying changes and body parts (garage_apply.cpp) ----
  std::vector<rl::Ref<rl::GameObject>> spoilers, hoods, roofScoops;
  std::vector<rl::Ref<rl::GameObject>>* currentShowingArray = nullptr;
  // The chooser of one kind of body part (garage_parts.cpp). Choice 0 is the factory one; the
  // loaded parts follow in their folder's order.
  struct PartChoice {
    std::string id, title;
    int price = 0;
  };
  int currentPartKind = -1;  // the open chooser's BodyPartKind, -1 while none is open
  int currentPartChoice = 0;
  std::vector<PartChoice> partChoices;
  void OpenSpoilers();
  void OpenHoods();
  void OpenRoofScoops();
  void NextPart();
  void PreviousPart();
  // Shows choice `currentPartChoice` on the car with its name, price or installed mark.
  void ShowPartChoice();
  // The chooser closes: the loaded parts go and the car shows what is stored.
  void ClosePartChooser();
  void ConfirmationAskCustomization();
  void BuyCustomizationYes();
  void ApplyChanges();
  void InstantiateSpoilers();
  void InstantiateHoods();
  void InstantiateRoofScoops();
  void UpdateShowingPart();
  // Shows or hides the install button, the price panel and the installed mark together.
  void ShowInstall(bool install);
  void ShowPrice(int price);

  // Builds the garage scene (screens_*.cpp).
  static void BuildScene(rl::Scene& scene);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Each concern file registers the operations it owns as callable by name; Awake calls them.
  void RegisterCarOperations();         // garage_cars.cpp
  void RegisterLabelOperations();       // garage_labels.cpp
  void RegisterPromptOperations();      // garage_prompts.cpp
  void RegisterDriveOperations();       // garage_drive.cpp
  void RegisterNavigationOperations();  // garage_navigation.cpp
  void RegisterShowroomOperations();    // garage_showroom.cpp
  void RegisterUpgradeOperations();     // garage_upgrade.cpp
  void RegisterBankOperations();        // garage_bank.cpp
  void RegisterPaintOperations();       // garage_paint.cpp
  void RegisterVinylOperations();       // garage_vinyls.cpp
  void RegisterWheelOperations();       // garage_wheels.cpp
  void RegisterApplyOperations();       // garage_apply.cpp
  void RegisterPartOperations();        // garage_parts.cpp
  void OpenPartChooser(int kind);
  void RegisterAdOperations();  // garage_ads.cpp
  void OpenPaintEditor(const PaintTarget& t);
  void OpenMetalEditor(const PaintTarget& t);
  void OpenSubMenu(std::vector<rl::Ref<rl::GameObject>>& buttons, const rl::Ref<rl::GameObject>& pivot,
                   const char* state);
  void OpenVinylList(std::vector<std::shared_ptr<rl::Texture>>& list, const char* type, int priceBase,
                     const char* name);
  void MakeSelectorDots(size_t count);
  // Stores the open editor's values for the current car; false when it had nothing to store.
  bool StoreByName(const std::string& name);
  // Whether confirming `name` in the open menu stores values (and so costs its price).
  bool StoresSomething(const std::string& name) const;
  void PlayPaintSound();
  void PlayInstallSound();
  std::vector<rl::Ref<rl::GameObject>> InstantiateBodyParts(const char* folder);
  void RegisterMapOperations();  // garage_maps.cpp
  rl::Sequence OpenMapsCo();
  rl::Sequence UiCenterMap(int index);
  rl::Sequence SelectMapCo(std::string scene);
  rl::Sequence BackToCarsCo();
  rl::Sequence CareerWillBeSavedCo();
  rl::Sequence PermissionGrantedCo();
  // Shows a prompt's panel from transparent with its fade tween.
  void FadeInPanel(const rl::Ref<rl::GameObject>& panel);
  // Shows `show` (faded in, slid with its position tween) and hides `hide`.
  void SwapPivot(const rl::Ref<rl::GameObject>& show, const rl::Ref<rl::GameObject>& hide);
  rl::Sequence PlayLoop();
  rl::Sequence DriveCo();
  rl::Sequence HoldCarStill();
  rl::Sequence ChangeTitleCo(std::string text);
  rl::Sequence FreezeFrameCo();
  void Upgrade(Category c);
  void RefreshUpgradeRow(Category c);
  void ShowCar(int index);
  void RefreshShownCar();
  void RestoreStoredWheels();
  void RestoreStoredStance();
  rl::SequenceHandle freezeCo;
  void BuildDisplayCar(const std::string& templatePath);
  void ShowFader(rl::GameObject* fader);
};

}  // namespace redline
