// screens_main.cpp — builds the garage scene: the camera rig and turntable, the music source,
// the main screens (wallet bar and bank button, title, settings and back buttons, main menu, look
// view, drive choice, car records, privacy panel, faders) and the drag surface of the camera
// orbit; the other screens come from screens_*.cpp. Each object is named after the controller
// field that refers to it.
#include "core/screen_builder.h"
#include "garage/camera_orbit.h"
#include "garage/main_garage_manager.h"
#include "garage/screens.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/templates.h"
#include "platform/render/camera.h"
#include "platform/render/image_effects.h"
#include "platform/render/render_settings.h"
#include "platform/render/static_batcher.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_position.h"

namespace redline {

namespace {

using rl::Anchor;
using rl::Vec2;

void BuildRoom(rl::Scene& scene) {
  // The garage room, its lights and the turntable's plinth are content.
  // Static: merged into a few meshes, split finely enough that per-vertex light shows the
  // pools of the room's lamps.
  if (rl::GameObject* room = rl::Instantiate("MenuObjects/GarageRoom", nullptr))
    rl::StaticBatcher::Batch(*room, {.cellSize = 0, .maxEdge = 4});
  // Indoors: no fog (the map's fog stays behind when the player comes back).
  rl::RenderSettings::Current().fog = false;
  (void)scene;
}

void BuildRig(rl::Scene& scene, MainGarageManager::Rig& rig) {
  rl::GameObject* center = scene.CreateObject("cameraCenter");
  center->transform().SetPosition({0, 1.0f, 0});
  center->transform().SetEulerAngles({0, -140, 0});
  rl::GameObject* rotate = scene.CreateObject("cameraRotatePivot", center);
  rl::GameObject* ratio = scene.CreateObject("screenRatioPivot", rotate);
  rl::GameObject* anim = scene.CreateObject("cameraAnimPivot", ratio);
  rl::GameObject* cam = scene.CreateObject("myCamera", anim);
  cam->transform().SetLocalPosition({0, 0.6f, -6.2f});
  cam->transform().SetLocalEulerAngles({6, 0, 0});
  auto* camera = cam->AddComponent<rl::Camera>();
  camera->fieldOfView = 45;
  camera->farClipPlane = 120;
  camera->clearFlags = rl::CameraClear::SolidColor;
  camera->backgroundColor = {0.05f, 0.05f, 0.06f, 1};
  // Image effects: ambient occlusion by the graphics level, the blur off until a menu asks.
  auto* ao = cam->AddComponent<rl::AmbientOcclusion>();
  ao->intensity = 1.1f;
  ao->radius = 0.5f;
  auto* blur = cam->AddComponent<rl::BlurEffect>();
  blur->blurSize = 6;
  blur->SetEnabled(false);
  rig.ambientOcclusion = ao;
  rig.blurEffect = blur;
  rig.cameraCenter = center;
  rig.cameraRotatePivot = rotate;
  rig.screenRatioPivot = ratio;
  rig.cameraAnimPivot = anim;
  rig.myCamera = cam;
  rl::GameObject* turntable = scene.CreateObject("turntable");
  rig.carPosition = scene.CreateObject("carPosition", turntable);
  rl::GameObject* right = scene.CreateObject("frontLensPivotRight", turntable);
  right->transform().SetLocalPosition({2.5f, 1, 4});
  rl::GameObject* left = scene.CreateObject("frontLensPivotLeft", turntable);
  left->transform().SetLocalPosition({-2.5f, 1, 4});
  rig.frontLensPivotRight = right;
  rig.frontLensPivotLeft = left;
}

void BuildMusic(rl::Scene& scene, rl::GameObject* root, MainGarageManager::Music& music) {
  rl::GameObject* o = scene.CreateObject("musicSource", root);
  auto* source = o->AddComponent<rl::AudioSource>();
  source->volume = 0.8f;
  music.musicSource = source;
  music.effectAudioSource = scene.CreateObject("effectAudioSource", root)->AddComponent<rl::AudioSource>();
  music.clickAudioSource = scene.CreateObject("clickAudioSource", root)->AddComponent<rl::AudioSource>();
  auto& r = rl::Engine::Get().resources();
  music.introClip = r.Load<rl::AudioClip>("Audios/Music/GarageIntro");
  music.loopClip = r.Load<rl::AudioClip>("Audios/Music/GarageLoop");
  music.carPurchasedClip = r.Load<rl::AudioClip>("Audios/Garage/CarPurchased");
  music.upgradeClip = r.Load<rl::AudioClip>("Audios/Garage/Upgrade");
  music.visualPaintClip = r.Load<rl::AudioClip>("Audios/Garage/Paint");
  music.visualSelectorClip = r.Load<rl::AudioClip>("Audios/Garage/Selector");
  music.bodyPartsSelectorClip = music.visualSelectorClip;
  for (const std::string& path : r.List("Audios/Garage/InstallPart/"))
    if (auto clip = r.Load<rl::AudioClip>(path)) music.installPartClips.push_back(clip);
}

// The drag surface under every screen: dragging on empty screen turns the camera round the car.
void BuildOrbit(ScreenBuilder& b, rl::GameObject* root, MainGarageManager::Rig& rig, MainGarageManager::Ui& ui,
                rl::GameObject* firstMenu, rl::GameObject* carsMenu) {
  rl::Sprite* surface = b.Box("cameraRotateButton", root, Anchor::Center, {0, 0}, {1280, 720}, {0, 0, 0, 0});
  surface->SetStretch(true);
  rl::GameObject* o = surface->gameObject();
  rl::GameObject* content = b.Panel("cameraRotateDrag", o);
  auto* view = o->AddComponent<rl::ScrollView>();
  view->SetContent(content);
  view->SetMovement(true, true);
  auto* orbit = rig.cameraRotatePivot->AddComponent<CameraRotateAroundObject>();
  orbit->b = firstMenu;
  orbit->bi = carsMenu;
  o->AddComponent<CameraRotateButton>()->pivot = orbit;
  ui.cameraRotateButton = o;
  ui.cameraAroundButton = o;
}

void BuildScreens(rl::Scene& scene, rl::GameObject* controller, MainGarageManager::Ui& ui,
                  MainGarageManager::Rig& rig) {
  ScreenBuilder b(scene);
  rl::GameObject* root = b.Panel("UIRoot", nullptr);
  // Made first so that it lies under everything; its targets are set once the menus exist.
  rl::GameObject* surface = b.Panel("orbitLayer", root);
  // The frozen background behind overlays: a dim veil over the blurred garage.
  rl::Sprite* veil =
      b.Box("renderedTextureObject", root, Anchor::Center, {0, 0}, {1280, 720}, {0.02f, 0.03f, 0.05f, 0.35f});
  veil->SetStretch(true);
  ui.renderedTextureObject = veil->gameObject();
  rl::GameObject* main = b.Panel("mainMenuParent", root);
  ui.mainMenuParent = main;
  screens::BuildMaps(b, main, controller, ui);

  // Wallet bar, top right; the bank button beside it.
  rl::GameObject* top = b.Panel("upBarParent", main);
  ui.upBarParent = top;
  b.Box("cashBox", top, Anchor::TopRight, {-250, 22}, {210, 46}, Theme::kPanel, "rounded");
  b.Box("cashIcon", top, Anchor::TopRight, {-414, 30}, {32, 30}, screens::kCashColor, "cash");
  ui.cashLabel = b.Text("cashLabel", top, Anchor::TopRight, {-264, 25}, {140, 40}, "0", 26);
  ui.cashLabel->SetAlignment(rl::TextAlignment::Right);
  b.Box("diamondBox", top, Anchor::TopRight, {-28, 22}, {190, 46}, Theme::kPanel, "rounded");
  b.Box("diamondIcon", top, Anchor::TopRight, {-176, 31}, {28, 28}, screens::kDiamondColor, "diamond");
  ui.diamondLabel = b.Text("diamondLabel", top, Anchor::TopRight, {-42, 25}, {110, 40}, "0", 26);
  ui.diamondLabel->SetAlignment(rl::TextAlignment::Right);
  ui.bankButton = b.Button("bankButton", top, Anchor::TopRight, {-476, 22}, {130, 46}, "BANK", controller, "OpenMarket",
                           Theme::kAccent);

  // Title, top left, and the buttons under it: settings, or back inside a menu.
  ui.titleLabel = b.Text("titleLabel", main, Anchor::TopLeft, {40, 22}, {420, 56}, "GARAGE", 44, Theme::kText);
  ui.titleLabel->SetAlignment(rl::TextAlignment::Left);
  screens::AddFade(ui.titleLabel->gameObject(), 0.5f, 0, 1);
  rl::GameObject* topLeft = b.Panel("topLeftButtonsParent", main);
  ui.topLeftButtonsParent = topLeft;
  ui.settingsButton =
      b.Button("settingsButton", topLeft, Anchor::TopLeft, {40, 90}, {200, 56}, "SETTINGS", controller, "OpenSettings");
  rl::Button* back =
      b.Button("backButtonObject", main, Anchor::TopLeft, {40, 90}, {200, 56}, "BACK", controller, "GoBack");
  back->gameObject()->SetActive(false);
  ui.backButtonObject = back->gameObject();

  // Car records, bottom left.
  rl::GameObject* dash = b.Panel("carDashboardParent", main);
  ui.carDashboardParent = dash;
  b.Box("recordsBox", dash, Anchor::BottomLeft, {30, -30}, {380, 150}, Theme::kPanel, "rounded");
  const char* captions[] = {"TOTAL DRIVE", "BEST DRIFT", "BEST JUMP"};
  const char* names[] = {"totalDriveLabel", "bestDriftLabel", "bestJumpLabel"};
  rl::Ref<rl::Label>* fields[] = {&ui.totalDriveLabel, &ui.bestDriftLabel, &ui.bestJumpLabel};
  for (int i = 0; i < 3; ++i) {
    const float y = -140.f + 42.f * float(i);
    b.Text(std::string(names[i]) + "Caption", dash, Anchor::BottomLeft, {50, y}, {180, 34}, captions[i], 20,
           Theme::kMuted);
    *fields[i] = b.Text(names[i], dash, Anchor::BottomLeft, {230, y}, {110, 34}, "0", 24);
  }
  ui.KMLabels.push_back(
      b.Text("totalDriveUnitLabel", dash, Anchor::BottomLeft, {345, -140}, {50, 34}, "KM", 18, Theme::kMuted));
  // Best drift and jump are metres whatever the distance unit (one drift is never a mile long).
  b.Text("bestDriftUnitLabel", dash, Anchor::BottomLeft, {345, -98}, {50, 34}, "M", 18, Theme::kMuted);
  b.Text("bestJumpUnitLabel", dash, Anchor::BottomLeft, {345, -56}, {50, 34}, "M", 18, Theme::kMuted);

  // Main menu, bottom right.
  rl::GameObject* first = b.Panel("firstMenuParent", main);
  rl::GameObject* mainButtons = b.Panel("mainButtonsParent", first);
  screens::AddFade(mainButtons, 0.4f, 1, 0);
  rl::GameObject* mainPivot = b.Panel("mainButtonsPivot", mainButtons);
  b.Button("driveButton", mainPivot, Anchor::BottomRight, {-40, -40}, {260, 84}, "DRIVE", controller, "DriveButton",
           Theme::kAccent);
  b.Button("carsButton", mainPivot, Anchor::BottomRight, {-320, -40}, {240, 84}, "CARS", controller, "OpenCars");
  b.Button("lookButton", mainPivot, Anchor::BottomRight, {-580, -40}, {200, 84}, "LOOK", controller, "LookButton");
  ui.firstMenuParent = first;
  ui.mainButtonsParent = mainButtons;
  ui.mainButtonsPivot = mainPivot;

  // The look view: only a way back and a hint.
  rl::GameObject* look = b.Panel("lookMenuParent", main, /*active=*/false);
  b.Button("lookBackButton", look, Anchor::TopLeft, {40, 90}, {200, 56}, "BACK", controller, "GoBack");
  b.Text("lookHint", look, Anchor::Bottom, {0, -40}, {700, 34}, "Drag to look around the car", 24, Theme::kMuted);
  ui.lookMenuParent = look;

  screens::BuildShowroom(b, main, controller, ui);

  // Drive-mode choice, shown by the drive button.
  rl::GameObject* drive = b.Panel("driveParent", main, /*active=*/false);
  rl::GameObject* modes = b.Panel("driveModesPivot", drive);
  auto* slide = modes->AddComponent<rl::TweenPosition>();
  slide->from = {250, 0, 0};
  slide->to = {0, 0, 0};
  slide->duration = 0.35f;
  slide->ease = rl::Ease::OutCubic;
  slide->SetEnabled(false);
  b.Button("freeModeButton", modes, Anchor::Right, {-40, -60}, {300, 84}, "FREE MODE", controller, "FreeModeButton",
           Theme::kAccent);
  b.Button("trafficModeButton", modes, Anchor::Right, {-40, 50}, {300, 84}, "TRAFFIC MODE", controller,
           "TrafficModeButton");
  b.Button("driveBackButton", drive, Anchor::TopLeft, {250, 90}, {200, 56}, "BACK", controller, "GoBack");
  ui.driveParent = drive;
  ui.driveModesPivot = modes;

  screens::BuildUpgrade(b, main, controller, ui);
  screens::BuildVisual(b, scene, main, controller, ui);
  screens::BuildParts(b, main, controller, ui);
  screens::BuildSettings(b, main, controller, ui);
  screens::BuildMapsOverlays(b, main, controller, ui);
  screens::BuildPurchase(b, main, controller, ui);

  BuildOrbit(b, surface, rig, ui, first, ui.carsMenuParent.get());

  // Privacy policy, over everything until accepted.
  rl::GameObject* privacy = b.Panel("PrivacyPolicyPanel", root, /*active=*/false);
  b.Blocker("privacyShade", privacy, {0, 0, 0, 0.7f});
  b.Box("privacyBox", privacy, Anchor::Center, {0, 0}, {640, 300}, Theme::kPanel, "rounded");
  b.Text("privacyText", privacy, Anchor::Center, {0, -60}, {580, 120}, "Your progress is saved on this computer only.",
         24);
  b.Button("privacyAcceptButton", privacy, Anchor::Center, {130, 80}, {240, 70}, "ACCEPT", controller,
           "PrivacyPolicyAccept", Theme::kAccent);
  b.Button("privacyReadButton", privacy, Anchor::Center, {-130, 80}, {240, 70}, "READ POLICY", controller,
           "OpenPrivacyPolicy");
  ui.PrivacyPolicyPanel = privacy;

  // Offers and hints over the main menu, hidden until the start-up shows them.
  rl::GameObject* follow = b.Button("instaFollowButton", first, Anchor::Left, {30, 40}, {260, 64}, "FOLLOW US +5",
                                    controller, "OpenInstagramFromRewarded")
                               ->gameObject();
  b.Box("instaFollowDiamond", follow, Anchor::Right, {-14, 0}, {24, 24}, screens::kDiamondColor, "diamond");
  follow->AddComponent<rl::TweenAlpha>()->SetEnabled(false);
  auto* followSlide = follow->AddComponent<rl::TweenPosition>();
  followSlide->from = {-300, 40, 0};
  followSlide->to = {30, 40, 0};
  followSlide->duration = 0.5f;
  followSlide->SetEnabled(false);
  follow->SetActive(false);
  ui.instaFollowButton = follow;
  rl::GameObject* arrow =
      b.Box("bankAdvisorArrow", top, Anchor::TopRight, {-517, 76}, {48, 48}, Theme::kAccent, "arrow_up")->gameObject();
  arrow->AddComponent<rl::TweenAlpha>()->SetEnabled(false);
  arrow->SetActive(false);
  ui.bankAdvisorArrow = arrow;
  rl::GameObject* thanks =
      b.Box("instagramSuccessParent", root, Anchor::Top, {0, 150}, {560, 64}, Theme::kPanel, "rounded")->gameObject();
  b.Text("instagramSuccessText", thanks, Anchor::Center, {0, 0}, {540, 44}, "Thanks for following! +5 diamonds", 26,
         screens::kDiamondColor);
  auto* toast = thanks->AddComponent<rl::TweenAlpha>();
  toast->from = 1;
  toast->to = 0;
  toast->delay = 2;
  toast->duration = 0.6f;
  toast->SetEnabled(false);
  {
    rl::Ref<rl::GameObject> self(thanks);
    toast->onFinishedCallback = [self] {
      if (auto* t = self.get()) t->SetActive(false);
    };
  }
  thanks->SetActive(false);
  ui.instagramSuccessParent = thanks;

  screens::BuildAds(b, first, root, controller, ui);
  screens::BuildPrompts(b, root, controller, ui);

  // Faders last, so they draw above every screen.
  ui.startFader = b.Fader("faderstart", root, 1, 0, 0.8f);
  ui.loadingFader = b.Fader("loadingFader", root, 1, 0, 0.4f);
  ui.fadeClose = b.Fader("fadeClose", root, 0, 1, 0.3f);
}

}  // namespace

void MainGarageManager::BuildScene(rl::Scene& scene) {
  // Awake runs once the builder returns, in creation order: the controller is added last, so
  // every widget and object its creation step touches is awake before it.
  rl::GameObject* root = scene.CreateObject("MainGarageManager");
  Rig rig;
  Music music;
  Ui ui;
  BuildRoom(scene);
  BuildRig(scene, rig);
  BuildMusic(scene, root, music);
  BuildScreens(scene, root, ui, rig);
  auto* controller = root->AddComponent<MainGarageManager>();
  controller->orbit = rig.cameraRotatePivot->GetComponent<CameraRotateAroundObject>();
  controller->rig = rig;
  controller->music = music;
  controller->ui = std::move(ui);
}

}  // namespace redline
