// main_garage_manager.h — the garage scene's controller: the home screen of the game.
//
// One class; its operations live in several files by concern:
//   garage_start.cpp     creation and start, first-launch settings, per-car defaults
//   garage_cars.cpp      the display cars on the turntable
//   garage_labels.cpp    wallet, unit and record labels; units and graphics settings
//   garage_music.cpp     the menu music sequence
//   garage_drive.cpp     the drive choice and leaving for the map
//   garage_prompts.cpp   the privacy policy
// The scene's widgets and objects are made by screens_*.cpp, which fill the `ui`, `rig`
// and `audio` groups below; each object carries its field's name.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rl {
class Template;
class Label;
class Button;
class AudioSource;
class AmbientOcclusion;
class BlurEffect;
class Light;
struct AudioClip;
}  // namespace rl

namespace redline {

class StockCarProperties;
class CarKeeper;
class PartKeeperSimple;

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
  } music;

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
  std::shared_ptr<rl::Template> scpTemplate;  // keeps `scp` alive when it comes from a template
  rl::Ref<rl::GameObject> partsPivot, currentPartsPosition, carLedProjector;
  rl::Ref<CarKeeper> carKeeper;
  rl::Ref<PartKeeperSimple> currentPartKeeper;

  // ---- Start-up (garage_start.cpp) ----
  void SetFirstTimeSettings();
  void SetCarPrefs();
  // ---- Display cars (garage_cars.cpp) ----
  void InstantiateCars();
  void KeepCarSamePlace();

  // ---- Labels and settings (garage_labels.cpp) ----
  void UpdateMainLabels();
  void UpdateKMLabels();
  void UpdateRecordLabels();
  void UseKM();
  void UseMile();
  void SetGraphicsQuality();
  void LowGraphics();
  void MediumGraphics();
  void HighGraphics();
  void ArrowsController();
  void SteeringController();
  void TiltController();
  void SetActiveArrows();
  void ColorSettingButtons();

  // ---- Prompts (garage_prompts.cpp) ----
  void PrivacyPolicyAccept();

  // ---- Drive (garage_drive.cpp) ----
  void DriveButton();
  void FreeModeButton();
  void TrafficModeButton();

  // Builds the garage scene (screens_*.cpp).
  static void BuildScene(rl::Scene& scene);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Each concern file registers the operations it owns as callable by name; Awake calls them.
  void RegisterCarOperations();     // garage_cars.cpp
  void RegisterLabelOperations();   // garage_labels.cpp
  void RegisterPromptOperations();  // garage_prompts.cpp
  void RegisterDriveOperations();   // garage_drive.cpp
  rl::Sequence PlayLoop();
  rl::Sequence DriveCo();
  rl::Sequence HoldCarStill();
  void BuildDisplayCar(const std::string& templatePath);
  void ShowFader(rl::GameObject* fader);
};

}  // namespace redline
